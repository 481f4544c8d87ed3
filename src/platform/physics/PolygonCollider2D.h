#pragma once
// A polygon collider: points in the object's local space, concave outlines split into convex pieces.
#include <vector>

#include "platform/physics/Collider2D.h"

namespace cw {

class PolygonCollider2D : public Collider2D {
 public:
  /// The outline, in order (either winding); fewer than 3 points make no shape.
  const std::vector<Vector2>& points() const { return points_; }
  void SetPoints(std::vector<Vector2> pts);

  /// Convex pieces of at most 8 points covering a simple outline (ear clipping, then merging
  /// neighbours while they stay convex). An outline that crosses itself gives its convex hull.
  static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace cw
