#pragma once
// Chooses whether a drag moves one block or everything joined to it.
#include "platform/engine/Component.h"

namespace cw {

class Toggle;

class GroupModeButton : public Component {
 public:
  /// On: group moves.
  Ref<Toggle> toggle;

  /// Button sound; every object back to rest; the game controller's group mode follows the
  /// toggle; a toast names the mode.
  void OnValueChanged(bool val);
  /// Listens to the toggle and sets it from the controller (which calls back if it changes).
  void Start() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

}  // namespace cw
