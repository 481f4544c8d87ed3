/*
 * Queries the body's scaled circle and reports an error at the first collider that is neither its
 * own nor excluded by IsDynamicTouchable.
 */
#include "build/DynamicCircleOverlap.h"

#include "build/Layers.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace cw {

bool DynamicCircleOverlap::IsDynamicTouchable(const SceneObject* go) const {
  return go && go != gameObject() && go->layer() != Layers::NonOverlap;
}

bool DynamicCircleOverlap::CheckTouching() {
  Transform* body = Body();
  if (!body) return false;
  const auto* own = body->gameObject()->GetComponent<CircleCollider2D>();
  if (!own) return false;
  // The collider's radius is unscaled: 0.5 at a local x scale of 3 passes 1.5 to QueryRadius.
  const float r = own->radius() * body->localScale().x;
  for (Collider2D* c : Physics2D::OverlapCircleAll(body->position(), QueryRadius(r), ~(1 << Layers::NonOverlap)))
    if (c != own && IsDynamicTouchable(c->gameObject())) return true;
  return false;
}

}  // namespace cw
