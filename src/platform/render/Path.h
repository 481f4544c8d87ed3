#pragma once
// Closed outlines in pixels (origin bottom-left, y up) for Graphics::FillPath.
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

class Path {
 public:
  void Clear() { pts_.clear(); ends_.clear(); }
  bool empty() const { return ends_.empty(); }
  /// Starts a new closed contour; Add appends to it.
  void Begin() { ends_.push_back(int(pts_.size())); }
  void Add(Vector2 p) {
    pts_.push_back(p);
    if (ends_.empty()) ends_.push_back(0);
    ends_.back() = int(pts_.size());
  }
  /// Points of a circle arc from `a0` to `a1` degrees (anticlockwise when a1 > a0).
  void Arc(Vector2 c, float rx, float ry, float a0, float a1, int segments);
  /// Whole contours. `ccw` false winds them the other way, which cuts a hole in a fill.
  void Circle(Vector2 c, float r, bool ccw = true);
  void Ellipse(Vector2 c, float rx, float ry, bool ccw = true);
  void RoundedRect(Vector2 c, Vector2 size, float radius, float rotation = 0, bool ccw = true);
  void Polygon(const std::vector<Vector2>& p, bool reverse = false);
  /// Applies scale, then rotation (degrees), then translation to the points from index `from`.
  void TransformFrom(size_t from, Vector2 scale, float rotation, Vector2 translate);

  const std::vector<Vector2>& points() const { return pts_; }
  const std::vector<int>& ends() const { return ends_; }
  size_t size() const { return pts_.size(); }

  /// Pixels per unit of the points as they will be drawn, so curves get enough segments when a
  /// path is built in a small space and scaled up afterwards.
  void SetDetail(float pixelsPerUnit) { detail_ = pixelsPerUnit > 0 ? pixelsPerUnit : 1; }

  /// Segments that keep a circle of `r` pixels within a fraction of a pixel of round.
  static int SegmentsFor(float r);

 private:
  std::vector<Vector2> pts_;
  std::vector<int> ends_;
  float detail_ = 1;
};

}  // namespace cw
