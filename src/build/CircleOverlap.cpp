/*
 * Looks for a touchable collider within the body's circle and stops at the first one.
 */
#include "build/CircleOverlap.h"

#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace cw {

bool CircleOverlap::CheckTouching() {
  Transform* body = Body();
  if (!body) return false;
  const auto* circle = body->gameObject()->GetComponent<CircleCollider2D>();
  if (!circle) return false;
  // Scaled by x alone: radius 0.5 at scale 2 gives 1.
  const float r = circle->radius() * body->localScale().x;
  for (Collider2D* c : Physics2D::OverlapCircleAll(body->position(), QueryRadius(r), TouchableMask()))
    if (IsTouchable(c->gameObject())) return true;
  return false;
}

}  // namespace cw
