#pragma once
// The pause dialog of a play screen: continue, restart the level from an empty build area, or
// leave for the level selection. The game keeps running behind it.
#include <string>

#include "core/Singleton.h"

namespace cw {

class Canvas;
class Dialog;
class UIText;

class PauseDialog : public Singleton<PauseDialog> {
 public:
  Ref<Dialog> dialog;
  /// The screen to load when the slide-out ends; empty stays on this screen.
  std::string scene2Load;
  /// Shows "Level " and the level's number.
  Ref<UIText> levelNumber;

  /// Names the level and takes the Dialog on this object.
  void Start() override;

  void Show(bool isShow);
  bool isShown() const { return shown_; }
  /// The buttons; each is taken only while the dialog is up.
  void OnContinue();
  void OnRestart();
  void OnExit();
  /// Hands over to the controls page, which comes back here when closed.
  void OnControls();
  /// Slides out for another dialog, leaving the dimmer and the input lock to it.
  void GiveWay();

  /// The dialog on `canvas`, hidden, with "ContinueButton", "RestartButton", "ControlsButton" and
  /// "ExitButton".
  static PauseDialog* Create(Canvas* canvas);

 private:
  void OnHide();
  void Leave(const std::string& scene);
  bool shown_ = false;
};

}  // namespace cw
