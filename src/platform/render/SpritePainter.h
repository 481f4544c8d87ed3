#pragma once
// Draws the procedural sprite shapes in screen pixels, shaded like physical parts: a darker
// border, a top-lit gradient and a soft highlight.
#include "platform/engine/Math.h"
#include "platform/render/SpriteShape.h"

namespace cw {

/// One shape to draw: centre and size in pixels (origin bottom-left), rotation in degrees
/// anticlockwise, mirrored in its own x when `flipX`, border width in pixels.
struct ShapeStyle {
  SpriteShape shape = SpriteShape::Box;
  Vector2 center;
  Vector2 size{1, 1};
  float rotation = 0;
  bool flipX = false;
  Color color = Color::white();
  float border = 2;
};

class SpritePainter {
 public:
  /// Draws the shape, from a cached picture when the same shape was drawn before.
  static void Paint(const ShapeStyle& s);
  /// Draws a shape that moves and turns (a part in the world): from one upright picture per
  /// shape, size and colour, placed turned; within rounding of PaintNow.
  static void Place(const ShapeStyle& s);
  /// Draws the shape path by path, never from a picture.
  static void PaintNow(const ShapeStyle& s);
  /// The border colour the shapes use for a body colour.
  static Color BorderColor(Color c);
};

}  // namespace cw
