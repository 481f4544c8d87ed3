#pragma once
// A circle collider; its radius grows with the larger of the object's world x and y scales.
#include "platform/physics/Collider2D.h"

namespace cw {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace cw
