#pragma once
// Placement error of the player's blocks: the body's box overlaps a level shape.
#include <vector>

#include "build/ShapeOverlap.h"
#include "platform/physics/Physics2D.h"

namespace cw {

class Collider2D;

class RectangleOverlap : public ShapeOverlap {
 public:
  bool CheckTouching() override;
  /// The colliders under the body's box (its sprite's size, centred and turned with the body),
  /// on the layers of `layerMask`.
  std::vector<Collider2D*> GetOverlapedObjects(int layerMask = Physics2D::AllLayers) const;
};

}  // namespace cw
