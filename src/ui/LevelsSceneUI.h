#pragma once
// The level selection's exit for callers other than its back button (no click sound).
#include "platform/engine/Component.h"

namespace cw {

class LevelsSceneUI : public Component {
 public:
  /// Back to the main menu.
  void OnExitButton();
};

}  // namespace cw
