#include "build/RectangleOverlap.h"

#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

std::vector<Collider2D*> RectangleOverlap::GetOverlapedObjects(int layerMask) const {
  const SpriteRenderer* sr = spriteRenderer.get();
  if (!sr) return {};
  const Transform* body = sr->transform();
  return Physics2D::OverlapBoxAll(body->position(), QueryBox(sr->worldSize()), body->eulerZ(), layerMask);
}

bool RectangleOverlap::CheckTouching() {
  // The mask leaves the parts' own layers out of the query; the rule is checked again per collider.
  for (Collider2D* c : GetOverlapedObjects(TouchableMask()))
    if (IsTouchable(c->gameObject())) return true;
  return false;
}

}  // namespace cw
