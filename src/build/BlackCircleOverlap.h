#pragma once
// Placement error of the level's fixed circles: they are where the level puts them, never in error.
#include "build/ShapeOverlap.h"

namespace cw {

class BlackCircleOverlap : public ShapeOverlap {
 public:
  bool CheckTouching() override { return false; }
};

}  // namespace cw
