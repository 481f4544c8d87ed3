#pragma once
// The pause button of a play screen: opens the pause dialog.
#include "ui/ButtonClick.h"

namespace cw {

class Transform;

class PauseButton : public ButtonClick {
 public:
  /// Opens the pause dialog; not once the level is won (the win dialog is on its way) nor
  /// while the dialog is already up.
  void OnButtonClick() override;

  /// A round pause button in the top-left corner of `parent` (the screen's controls canvas).
  static PauseButton* Create(Transform* parent);
};

}  // namespace cw
