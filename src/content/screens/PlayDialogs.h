#pragma once
// What a puzzle screen adds for the way out of a level: the pause button on its controls, and
// over everything the dimmer, the pause dialog and the win dialog, with the camera's pictures
// for the win dialog.
namespace cw {

class Scene;

class PlayDialogs {
 public:
  /// Call after the screen's controls canvas ("GUICanvas") and camera are built.
  static void Build(Scene& scene);
};

}  // namespace cw
