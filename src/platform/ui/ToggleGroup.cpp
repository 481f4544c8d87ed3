/*
 * Holds the member toggles and switches the others off when one turns on. Toggles join and leave
 * through Toggle::SetGroup and report here from Toggle::Set, which also asks ActiveToggles whether
 * another is on before the last one may go off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace cw {

void ToggleGroup::Register(Toggle* t) {
  for (auto& r : toggles_)
    if (r.get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also sweeps out references that have become null.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.get() == t; }),
                 toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& r : toggles_)
    if (Toggle* t = r.get(); t && t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  // A copy: a listener may change the group.
  auto list = toggles_;
  for (auto& r : list) {
    Toggle* t = r.get();
    if (!t || t == on || !t->isOn()) continue;
    // Written directly, not through Toggle::Set, so the check that keeps the last toggle on is not
    // consulted.
    t->isOn_ = false;
    t->ShowGraphic();
    if (notify) t->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Toggle::Set refuses to switch off the last one while this is false, so it is raised for the
  // loop and restored after.
  allowSwitchOff = true;
  auto list = toggles_;
  for (auto& r : list)
    if (Toggle* t = r.get()) t->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::Start() {
  if (allowSwitchOff) return;
  auto on = ActiveToggles();
  if (on.empty()) {
    for (auto& r : toggles_)
      if (Toggle* t = r.get()) {
        t->SetIsOn(true);
        break;
      }
  } else {
    // With several on at the start, the first registered stays on.
    NotifyToggleOn(on.front());
  }
}

}  // namespace cw
