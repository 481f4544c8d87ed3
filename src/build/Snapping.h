#pragma once
// Snapping while building: with Shift held during a drag, or with the toolbar's snap toggle on,
// positions keep to a grid, angles to steps and block sizes to the grid's step.
#include "platform/engine/Math.h"

namespace cw {

class Snapping {
 public:
  /// Grid of positions, world units.
  static constexpr float grid = 0.25f;
  /// Angle step, degrees.
  static constexpr float angle = 15.0f;
  /// Size step, world units.
  static constexpr float size = 0.25f;

  /// The toolbar's snap toggle.
  static inline bool toggled = false;
  /// Frame of the last snapped manipulation step; the grid shows in that frame.
  static inline long snappedFrame = -1;

  /// The toggle is on or a Shift key is held.
  static bool active();
  /// Nearest multiple of `step`.
  static float Snap(float v, float step);
  static Vector2 Snap(Vector2 v, float step) { return {Snap(v.x, step), Snap(v.y, step)}; }
  /// Marks this frame as snapped (the grid is drawn).
  static void Used();
  /// True when a manipulation snapped in this frame.
  static bool usedNow();
};

}  // namespace cw
