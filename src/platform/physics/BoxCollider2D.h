#pragma once
// A box collider: size and offset in the object's local space.
#include "platform/physics/Collider2D.h"

namespace cw {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  void SetSize(Vector2 s);

 protected:
  void BuildShapes(ShapeSink& sink) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace cw
