/*
 * Forwards scene, transform and name lookups to the owning object, keeps OnEnable and OnDisable
 * calls paired, passes routines to the scene's scheduler and dispatches messages to handlers by
 * name.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Scene.h"

namespace cw {

Transform* Component::transform() const { return owner_->transform(); }
Scene* Component::scene() const { return owner_->scene(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return alive() && enabled_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool e) {
  if (e == enabled_) return;
  enabled_ = e;
  // The flag is already stored, so a change made before waking or under an inactive object just
  // raises no callback here.
  if (!alive() || !awoken_ || !owner_->activeInHierarchy()) return;
  if (e && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!e && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

RoutineHandle Component::StartRoutine(Routine r) {
  if (!alive() || !owner_->activeInHierarchy()) return RoutineHandle{};
  startedRoutine_ = true;
  return scene()->routines().Start(this, std::move(r));
}

void Component::StopRoutine(const RoutineHandle& h) { scene()->routines().Stop(h); }

void Component::StopAllRoutines() { scene()->routines().StopAll(this); }

bool Component::Receive(std::string_view name, const Arg& arg) {
  bool any = false;
  // Index loop: a handler may add handlers.
  for (size_t i = 0; i < messages_.size(); ++i) {
    if (messages_[i].first != name) continue;
    // Called through a copy: a handler that adds another can reallocate messages_ and free the
    // function being run.
    auto fn = messages_[i].second;
    fn(arg);
    any = true;
    // A handler may have destroyed this component; later ones are then skipped.
    if (!alive()) break;
  }
  return any;
}

}  // namespace cw
