#pragma once
// The buttons that lead between the main menu, the sandbox, the level editor and the play screen
// of a custom level, and between the sandbox's panels. Each sits on the object of its button.
#include <string>

#include "ui/ButtonClick.h"

namespace cw {

/// Main menu: the sandbox.
class SandBoxButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

/// Main menu: the level editor.
class LevelBuilderButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

/// Sandbox: keeps the machine under "SanboxLastSolution", then the main menu.
class ExitSandbox : public ButtonClick {
 public:
  void OnButtonClick() override;
};

/// Level editor: the level objects (and the parts) into the current custom level, then its
/// play screen.
class PlayCustomButton : public ButtonClick {
 public:
  void OnButtonClick() override { OnButton(); }
  void OnButton();
};

/// Custom play: the parts, as they stood before the run, into the current custom level, then
/// the level editor.
class ToLevelBuilderButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

/// Level editor: keeps what is on screen in the current custom level, then the main menu.
class ExitLevelBuilder : public ButtonClick {
 public:
  void OnButtonClick() override;
};

/// Sandbox panels.
class ToMainButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};
class SlotsButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};
class BuildButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};
class EnvironmentButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

class NavigationScenes {
 public:
  static inline const std::string kStartScene = "StartScene";
  static inline const std::string kSandboxScene = "SandboxScene";
  static inline const std::string kLevelEditorScene = "LevelEditorScene";
  static inline const std::string kCustomPlayScene = "CustomPlayScene";
};

}  // namespace cw
