#pragma once
// The game's 2D slicing kit: cuts outlines into convex pieces with straight lines, and shatters
// sliceable objects into separate physics pieces (an exploding slice).
#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

class SceneObject;

class Slicer2D {
 public:
  using Polygon = std::vector<Vector2>;

  /// The kit's default layer selection: every layer.
  static constexpr int kAllLayers = ~0;
  /// No cut leaves a piece smaller than this share of the outline's area, nor one smaller than
  /// kMinPieceArea or thinner than kMinPieceWidth: the physics could not carry it.
  static constexpr float kMinPieceShare = 0.01f;
  static constexpr float kMinPieceArea = 0.004f;
  static constexpr float kMinPieceWidth = 0.03f;

  /// Area of a simple polygon (either winding), always positive.
  static float Area(const Polygon& p);
  static Vector2 Centroid(const Polygon& p);
  /// Splits a convex polygon along the line through `point` with direction `dir`: `left` gets the
  /// part on the left of the direction. False, with nothing written, when the line misses it.
  static bool Split(const Polygon& convex, Vector2 point, Vector2 dir, Polygon& left, Polygon& right);

  /// Convex pieces covering `outline` exactly: its convex parts, cut by `cuts` lines at random
  /// angles through random points within `spread` of `center`. A cut that would leave a piece
  /// too small leaves that piece whole. The same seed gives the same pieces.
  static std::vector<Polygon> Shatter(const Polygon& outline, Vector2 center, int cuts, float spread, uint64_t seed);

  /// Cuts every active Sliceable2D object on the layers of `layerMask` whose collider overlaps
  /// the circle around `position`. Each piece is a new object with its own dynamic body (its
  /// share of the original's mass and the original's motion), polygon collider, mesh renderer in
  /// the original's look and a copy of its Sliceable2D; it keeps the original's name, tag, layer
  /// and depth. The originals are destroyed at once. Returns the pieces per sliced object.
  static std::vector<std::vector<SceneObject*>> ExplodingSlice(Vector2 position, float radius, int layerMask,
                                                               uint64_t seed);
};

}  // namespace cw
