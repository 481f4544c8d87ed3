#pragma once
// The play screens beside the puzzle levels: the sandbox with its save slots, the level editor
// and the play screen of the level being made. Each is the play screen of its kind with its own
// controls and dialogs.
#include <string>

namespace cw {

class Scene;

class CustomScreens {
 public:
  static inline const std::string kSandboxScene = "SandboxScene";
  static inline const std::string kLevelEditorScene = "LevelEditorScene";
  static inline const std::string kCustomPlayScene = "CustomPlayScene";

  static void BuildSandbox(Scene& scene);
  static void BuildLevelEditor(Scene& scene);
  static void BuildCustomPlay(Scene& scene);
  static void BuildCommunityPlay(Scene& scene);
};

}  // namespace cw
