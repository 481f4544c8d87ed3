/*
 * Queries the sprite's box at the body's position and rotation, and reports an error at the first
 * foreign collider found. Without a sprite the query is empty and there is no error.
 */
#include "build/DynamicRectangleOverlap.h"

#include "build/Layers.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

std::vector<Collider2D*> DynamicRectangleOverlap::GetOverlapedObjects() const {
  const SpriteRenderer* sr = spriteRenderer.get();
  if (!sr) return {};
  const Transform* body = sr->transform();
  return Physics2D::OverlapBoxAll(body->position(), QueryBox(sr->worldSize()), body->eulerZ(),
                                  ~(1 << Layers::NonOverlap));
}

bool DynamicRectangleOverlap::IsDynamicTouchable(const SceneObject* go) const {
  return go && go != gameObject() && go->layer() != Layers::NonOverlap;
}

bool DynamicRectangleOverlap::CheckTouching() {
  const Transform* body = Body();
  if (!body) return false;
  // The body's own box is excluded by pointer, since IsDynamicTouchable rules out only the root's
  // object and the body may be a different one.
  const Collider2D* own = body->gameObject()->GetComponent<BoxCollider2D>();
  for (Collider2D* c : GetOverlapedObjects())
    if (c != own && IsDynamicTouchable(c->gameObject())) return true;
  return false;
}

}  // namespace cw
