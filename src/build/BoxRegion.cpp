/*
 * Takes two opposite corners of the box collider, turned about the object's position by its z
 * angle.
 */
#include "build/BoxRegion.h"

#include <cmath>

#include "platform/physics/BoxCollider2D.h"

namespace cw {

void BoxRegion::Start() { collider_ = GetComponent<BoxCollider2D>(); }

ObjectRegion::Corners BoxRegion::GetCorners() const {
  const Vector3 c = transform()->position();
  // Until Start has cached the collider it is looked up on each call; with none, both corners fall
  // on the object's position.
  const BoxCollider2D* col = collider_ ? collider_.get() : GetComponent<BoxCollider2D>();
  const Vector2 size = col ? col->size() : Vector2{};
  const float a = transform()->eulerZ() * kDeg2Rad;
  const float cs = std::cos(a), sn = std::sin(a);
  auto turn = [&](Vector2 v) { return Vector2{v.x * cs - v.y * sn, v.y * cs + v.x * sn}; };
  const Vector2 p = Vector2(c) + turn({-size.x / 2, size.y / 2});
  const Vector2 q = Vector2(c) + turn({size.x / 2, -size.y / 2});
  return {p.x, p.y, q.y, q.x};
}

}  // namespace cw
