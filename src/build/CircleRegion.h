#pragma once
// The extent of the circle collider of its object (radius unscaled).
#include "build/ObjectRegion.h"

namespace cw {

class CircleCollider2D;

class CircleRegion : public ObjectRegion {
 public:
  void Start() override;
  Corners GetCorners() const override;

 private:
  Ref<CircleCollider2D> collider_;
};

}  // namespace cw
