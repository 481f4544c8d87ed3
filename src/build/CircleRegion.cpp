/*
 * Gives the extent of a circle collider, ignoring rotation and scale.
 */
#include "build/CircleRegion.h"

#include "platform/physics/CircleCollider2D.h"

namespace cw {

void CircleRegion::Start() { collider_ = GetComponent<CircleCollider2D>(); }

ObjectRegion::Corners CircleRegion::GetCorners() const {
  const Vector3 c = transform()->position();
  const CircleCollider2D* col = collider_ ? collider_.get() : GetComponent<CircleCollider2D>();
  const float r = col ? col->radius() : 0.0f;
  // Centre (3, 1) with radius 0.5 gives 2.5, 1.5, 0.5, 3.5.
  return {c.x - r, c.y + r, c.y - r, c.x + r};
}

}  // namespace cw
