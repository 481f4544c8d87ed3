/*
 * Tests the jet's own collider and reports an error at the first touchable hit.
 */
#include "build/JetOverlap.h"

#include "platform/physics/Collider2D.h"

namespace cw {

bool JetOverlap::CheckTouching() {
  const Collider2D* mine = myCollider.get();
  if (!mine) return false;
  const int n = Physics2D::OverlapCollider(mine, contactFilter, colliders.data(), kCapacity, kTouchTolerance);
  // Slots from n onwards may still hold pointers from an earlier query.
  for (int i = 0; i < n; ++i)
    if (colliders[i] && IsTouchable(colliders[i]->gameObject())) return true;
  return false;
}

}  // namespace cw
