#pragma once
// The main menu's question before the game closes (Escape on the menu): "Yes" quits the way the
// window's close button does, "No" goes back.
#include "core/Singleton.h"

namespace cw {

class Canvas;
class Dialog;

class QuitDialog : public Singleton<QuitDialog> {
 public:
  Ref<Dialog> dialog;

  void Show(bool isShow);
  /// Asks the app to quit: an SDL quit event, read by the frame loop.
  void OnYes();
  void OnNo();

  /// The dialog on `canvas`, hidden, with "QuitYesButton" and "QuitNoButton".
  static QuitDialog* Create(Canvas* canvas);
};

}  // namespace cw
