#pragma once
// Placement error of the level's loose rectangles: the box overlaps anything but itself and
// objects on NonOverlap (the player's parts count too).
#include <vector>

#include "build/ShapeOverlap.h"

namespace cw {

class Collider2D;

class DynamicRectangleOverlap : public ShapeOverlap {
 public:
  bool CheckTouching() override;
  /// Every collider under the body's box.
  std::vector<Collider2D*> GetOverlapedObjects() const;
  /// False for the root itself and for objects on NonOverlap.
  bool IsDynamicTouchable(const SceneObject* go) const;
};

}  // namespace cw
