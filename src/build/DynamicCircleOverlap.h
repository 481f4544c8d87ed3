#pragma once
// Placement error of the level's loose circles: the circle overlaps anything but itself and
// objects on NonOverlap.
#include "build/ShapeOverlap.h"

namespace cw {

class DynamicCircleOverlap : public ShapeOverlap {
 public:
  /// False for a body without circle collider.
  bool CheckTouching() override;
  /// False for the root itself and for objects on NonOverlap.
  bool IsDynamicTouchable(const SceneObject* go) const;
};

}  // namespace cw
