#pragma once
// Keeps at most one of its toggles on, like radio buttons.
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class Toggle;

class ToggleGroup : public Component {
 public:
  /// True lets the player switch the on toggle off, leaving none on.
  bool allowSwitchOff = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);
  /// Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* on, bool notify = true);
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  /// Leaves exactly one on (the first) when switching off is not allowed.
  void Start() override;

 private:
  friend class Toggle;
  void Register(Toggle* t);
  void Unregister(Toggle* t);
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace cw
