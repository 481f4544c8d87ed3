#pragma once
// Placement error of the player's wheels: the body's circle overlaps a level shape.
#include "build/ShapeOverlap.h"

namespace cw {

class CircleOverlap : public ShapeOverlap {
 public:
  /// False for a body without circle collider.
  bool CheckTouching() override;
};

}  // namespace cw
