/*
 * Builds and switches scene nodes and passes messages through them. A node counts as active when
 * its own flag and those of all its ancestors are on; SetActive compares that state before and
 * after the change and walks the subtree when it flips. Messages reach a node's own components
 * first, then its children.
 */
#include "platform/engine/SceneObject.h"

#include "platform/engine/Scene.h"

namespace cw {

SceneObject::SceneObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(this) {}

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (!t->gameObject()->active_) return false;
  return true;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and storage come first, so the scene is handed a component that already belongs to this
  // object.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  scene_->Register(raw);
  return raw;
}

void SceneObject::SetActive(bool a) {
  if (a == active_) return;
  // Under an inactive parent both reads are false, so only the flag changes and no callback runs.
  bool was = activeInHierarchy();
  active_ = a;
  bool now = activeInHierarchy();
  if (was != now) PropagateActive(now);
}

void SceneObject::PropagateActive(bool becameActive) {
  // Index loops: callbacks may add components or children.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (!c->alive()) continue;
    if (becameActive) {
      scene_->Activate(c);
    } else {
      scene_->routines().StopAll(c);
      if (c->enabledCalled_) {
        // Cleared before the call, so a nested deactivation from inside OnDisable does not run it
        // twice.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  auto kids = transform_.children();
  for (Transform* t : kids) {
    SceneObject* ch = t->gameObject();
    // A child whose own flag is off was inactive before and stays so.
    if (ch->alive() && ch->active_ && ch->transform()->parent() == &transform_) ch->PropagateActive(becameActive);
  }
}

void SceneObject::SendMessage(std::string_view name, const Arg& arg) {
  // Handlers may change the component list: destroyed targets are skipped, and components added
  // meanwhile do not get this message.
  std::vector<Ref<Component>> targets;
  targets.reserve(components_.size());
  for (auto& c : components_)
    if (c->alive()) targets.emplace_back(c.get());
  for (auto& r : targets)
    if (Component* c = r.get()) c->Receive(name, arg);
}

void SceneObject::BroadcastMessage(std::string_view name, const Arg& arg) {
  // A handler may destroy this object, and then transform_ must not be read.
  Ref<SceneObject> self(this);
  SendMessage(name, arg);
  if (!self) return;
  std::vector<Ref<SceneObject>> kids;
  for (Transform* t : transform_.children()) kids.emplace_back(t->gameObject());
  for (auto& k : kids)
    if (SceneObject* o = k.get()) o->BroadcastMessage(name, arg);
}

}  // namespace cw
