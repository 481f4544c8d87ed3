#pragma once
// The settings: music and sound switches, a volume for each, full screen, the language and the
// community server's address (empty: offline). Opened from the
// main menu, and from the pause dialog, to which it hands back when closed.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class Canvas;
class Dialog;
class PauseDialog;
class TextField;

class SettingsDialog : public Component {
 public:
  /// The preference key of full screen (1 on, 0 off; off when missing).
  static inline const std::string kFullscreenKey = "fullscreen";

  Ref<Dialog> dialog;
  /// The pause dialog it was opened from, shown again when this one closes; empty from the menu.
  Ref<PauseDialog> returnTo;
  Ref<TextField> serverField;

  void Show(bool isShow);
  bool isShown() const { return shown_; }
  /// The close button: sound, then hidden (handing back to the pause dialog if it came from one).
  void OnClose();
  /// Opened from the pause dialog's button: the pause dialog gives way, keeping the dimmer.
  void OpenFrom(PauseDialog* pause);
  /// Another dialog takes the screen (the win): hides, leaving the dimmer, and hands back to
  /// nothing.
  void GiveWay();

  static bool fullscreen();
  /// Stores the choice and switches the window.
  static void SetFullscreen(bool on);
  /// Stores the language ("EN", "RU") for this and later runs; screens built afterwards use it.
  static void SetLanguage(const std::string& code);
  /// At start-up: the window as the player left it.
  static void ApplyStoredFullscreen();
  /// What the band says when the typed server address is none.
  static inline const std::string kBadServer = "That is no server address: it starts with http:// or https://.";

  /// The dialog on `canvas`; with `pause`, also a settings button in the pause dialog's header.
  static SettingsDialog* Create(Canvas* canvas, PauseDialog* pause = nullptr);

  void Awake() override;

 private:
  bool shown_ = false;
};

}  // namespace cw
