#pragma once
// The extent of the box collider of its object, turned with the object (collider size unscaled).
#include "build/ObjectRegion.h"

namespace cw {

class BoxCollider2D;

class BoxRegion : public ObjectRegion {
 public:
  void Start() override;
  Corners GetCorners() const override;

 private:
  Ref<BoxCollider2D> collider_;
};

}  // namespace cw
