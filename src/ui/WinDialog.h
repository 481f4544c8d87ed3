#pragma once
// The dialog of a solved level: the picture of the machine that solved it, the stars won, the
// run's time and the best time, and the way on: the level selection, the same level again or
// the next level. The screen changes once the dialog has slid out.
#include <string>

#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace cw {

class Button;
class Canvas;
class Dialog;
class StarsPanel;
class UIImage;
class UIText;

class WinDialog : public Singleton<WinDialog> {
 public:
  /// Published as the win sequence begins, before the dialog shows (a recording running ends).
  static inline const std::string eWin = "eWin";

  Ref<Dialog> dialog;
  /// The screen to load when the slide-out ends.
  std::string scene2Load;
  Ref<StarsPanel> starsPanel;
  /// Receives the picture of the solved machine before the dialog shows.
  Ref<UIImage> screenshotImage;
  /// The title ("Level " until shown); the run's time; the best time.
  Ref<UIText> nameDialog;
  Ref<UIText> curTime;
  Ref<UIText> bestTime;
  /// The replay button, shown only when the run was recorded.
  Ref<SceneObject> playButton;
  /// "Submit" and the run's place on the board, hidden; the game server's part of the dialog
  /// (RunSubmitter, added by the screen) shows them.
  Ref<Button> submitButton;
  Ref<UIText> rankText;

  /// Takes the Dialog on this object; its end of slide-out loads scene2Load.
  void Start() override;
  /// Keeps the picture in the screen's shape (the picture is the whole screen squeezed).
  void Update() override;

  /// true: fills in the run and slides in (called once the level is recorded as solved).
  void Show(bool isShow);
  /// The buttons: the level selection; this level again; the next level.
  void OnClose();
  void OnRestart();
  void OnNext();
  Routine coWin();

  /// The dialog on `canvas`, hidden, with the buttons "CloseButton", "AgainButton" (this level
  /// again) and "NextButton", and "SubmitButton" shown when a game server takes runs.
  static WinDialog* Create(Canvas* canvas);

 private:
  void OnHide();
  /// Hides the dialog towards `scene`; only the first button pressed counts.
  void Leave(const std::string& scene);
  bool leaving_ = false;
};

}  // namespace cw
