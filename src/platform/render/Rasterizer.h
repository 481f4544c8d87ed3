#pragma once
// Anti-aliased polygon filling by exact area coverage, straight into a 32-bit XRGB frame.
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

/// Where to draw: XRGB8888 pixels, rows top to bottom, and the clip box (pixels, top-left origin).
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  int pitch = 0;  // in pixels
  int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;
  /// A picture rather than the frame: ARGB, colour already scaled by alpha, alpha blended too
  /// (starting from all zeros it ends as the drawing over nothing).
  bool premultiplied = false;
};

/// A paint: one colour, or a linear gradient from c0 at p0 to c1 at p1 (pixels, top-left origin).
struct Paint {
  Color c0, c1;
  Vector2 p0, p1;
  bool gradient = false;
};

class Rasterizer {
 public:
  /// Fills the contours (each closed; points in pixels, top-left origin) by the non-zero rule:
  /// holes are contours wound the other way. `ends[i]` is one past the last point of contour i.
  void Fill(const PixelTarget& t, const Vector2* pts, const int* ends, int contours, const Paint& paint);

 private:
  void AddLine(Vector2 p0, Vector2 p1);
  void AddClippedLine(Vector2 p0, Vector2 p1);
  /// A run of cells one edge touched in one row (x0..x1 inclusive).
  struct Touch {
    int y, x0, x1;
  };
  std::vector<float> acc_;
  std::vector<Touch> touched_, sorted_;
  std::vector<int> rowStart_;
  int w_ = 0, h_ = 0, stride_ = 0;
};

}  // namespace cw
