#pragma once
// Low-level drawing in screen pixels onto the frame being drawn. Origin bottom-left, y up.
// Used by sprites (after the camera maps world to pixels) and by UI controls.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/SpriteShape.h"

namespace cw {

class Image;
class Path;

enum class TextAlign { Left, Center, Right };

class Graphics {
 public:
  /// Size of the frame in pixels.
  static int width();
  static int height();

  // Filled shapes; rotation in degrees anticlockwise about the centre.
  static void FillRect(Vector2 center, Vector2 size, float rotation, Color c);
  static void FillRoundedRect(Vector2 center, Vector2 size, float radius, float rotation, Color c);
  static void FillCircle(Vector2 center, float radius, Color c);
  /// A shadow: the upright rounded rectangle at full `c`, fading to nothing `soft` pixels out.
  /// One pass over its pixels, whole rows inside at once.
  static void FillSoftRoundedRect(Vector2 center, Vector2 size, float radius, float soft, Color c);
  static void FillRing(Vector2 center, float radius, float thickness, Color c);
  /// Convex or concave simple polygon, points in pixels.
  static void FillPolygon(const std::vector<Vector2>& points, Color c);
  static void Line(Vector2 a, Vector2 b, float thickness, Color c);

  /// Text in DejaVu Sans; `pixelHeight` is the font size. `box` is where it is laid out
  /// (wrapped to the box width when `wrap`), aligned horizontally, centred vertically.
  static void Text(std::string_view text, const Rect& box, float pixelHeight, Color c,
                   TextAlign align = TextAlign::Center, bool wrap = true, bool bold = false);
  /// Width and height the text takes on one line.
  static Vector2 MeasureText(std::string_view text, float pixelHeight, bool bold = false);
  /// Width and height the text takes wrapped to `width` pixels (lines break at '\n' too).
  static Vector2 MeasureWrapped(std::string_view text, float pixelHeight, float width, bool bold = false);

  /// Draws an image stretched into the rectangle, tinted.
  static void DrawImage(const Image& img, const Rect& box, Color tint = Color::white());

  /// Fills closed outlines by the non-zero rule (a contour wound the other way is a hole).
  static void FillPath(const Path& path, Color c);
  /// The same with a linear gradient from `c0` at `p0` to `c1` at `p1`.
  static void FillPathGradient(const Path& path, Vector2 p0, Color c0, Vector2 p1, Color c1);
  /// A ring-shaped outline of a rounded rectangle, `thickness` pixels wide, inside its edge.
  static void StrokeRoundedRect(Vector2 center, Vector2 size, float radius, float thickness, float rotation,
                                Color c);
  /// Outline of a polygon, `thickness` pixels wide, centred on its edges.
  static void StrokePolygon(const std::vector<Vector2>& points, float thickness, Color c, bool closed = true);
  /// One of the sprite shapes (icons, stars in dialogs); `border` in pixels.
  static void DrawShape(SpriteShape shape, Vector2 center, Vector2 size, float rotation, Color c,
                        bool flipX = false, float border = 2);

  /// Drops every cached text picture (fonts stay open).
  static void ClearTextCache();
  /// How many text pictures are cached (bounded).
  static int textCacheSize();

  /// Clip drawing to a rectangle (scroll views); pass an empty rect to clear.
  static void SetClip(const Rect& r);
  static void ClearClip();
  /// The clip in effect (bottom-left origin); the whole frame when none is set. Nested scroll
  /// views intersect with it.
  static Rect GetClip();
};

}  // namespace cw
