#pragma once
// The play screen's build controls: the tools strip on the left, the build and simulation
// toolbars along the top, the play button at the bottom right. Room is left at the top left
// (pause, undo and redo) and at the bottom left (the motor panel).
#include <string>
#include <vector>

#include "build/BuildObjectType.h"
#include "game/GameLevel.h"
#include "platform/engine/Math.h"

namespace cw {

class Button;
class Canvas;
class RectTransform;
class Scene;
class Transform;

class PlaySceneToolbars {
 public:
  /// Builds the controls on `canvas`; the scene adds the toast they confirm with. Returns the
  /// play button ("PlayButton"), or null without a canvas.
  static Button* Build(Scene& scene, Canvas* canvas);
  /// The screen rectangles of the controls shown during a run, where their slides end: the
  /// pause, help, clock, play, record and take-over buttons, the motor panel and the strip.
  static std::vector<Rect> RunControls(Scene& scene);
  /// Hands the trash to the scene's touch router, once both exist.
  static void Connect(Scene& scene);

  /// A strip's vertical scroll view filling `parent` less `inset`; returns its content.
  static RectTransform* MakeStripScroll(Transform* parent, const std::string& name, float inset);
  /// One part button in a strip's scrolling content, `index` places from the top.
  static void MakeToolButton(Transform* content, int index, const GameLevel::Tool& tool);
  /// Name of the strip's button for a kind: "Tool_" and the kind's name.
  static std::string ToolName(BuildObjectType type);

  // Sizes in canvas units (1280 x 720 reference): large enough for a finger.
  static constexpr float kToolbarButton = 88;
  static constexpr float kPlayButton = 132;
  static constexpr float kEdge = 16;
  /// The toolbars' buttons hang this far below the top edge: level with the pause button.
  static constexpr float kBarTop = 32;
  /// The toolbars' right edge margin, as the pause button's on the left.
  static constexpr float kBarRight = 28;
  static constexpr float kTile = 92;
  static constexpr float kTileGap = 10;
  /// The strip keeps clear of the top-left corner and of the motor panel at the bottom left.
  static constexpr float kStripTop = 136;
  static constexpr float kStripBottom = 136;
};

}  // namespace cw
