#pragma once
// The "Controls" page of a play screen, opened from the pause dialog: every keyboard and mouse
// shortcut, and the wheel's direction; on a touch screen the gestures instead. Closing it goes
// back to the pause dialog.
#include <string>

#include "core/Singleton.h"

namespace cw {

class Canvas;
class Dialog;

class ControlsDialog : public Singleton<ControlsDialog> {
 public:
  /// The shortcuts as the page lists them, one per line: keys, a tab, what they do.

  Ref<Dialog> dialog;

  void Show(bool isShow);
  /// Back to the pause dialog.
  void OnBack();

  /// The page on `canvas`, hidden, with "ControlsText", the "WheelToggle" and "ControlsBackButton".
  static ControlsDialog* Create(Canvas* canvas);
};

}  // namespace cw
