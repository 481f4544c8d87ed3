#pragma once
// Placement error of jets: the jet's own polygon overlaps a level shape, judged on the first
// five colliders the query returns.
#include <array>

#include "build/ShapeOverlap.h"
#include "platform/physics/Physics2D.h"

namespace cw {

class Collider2D;

class JetOverlap : public ShapeOverlap {
 public:
  static constexpr int kCapacity = 5;
  /// The jet's polygon collider (template data).
  Ref<Collider2D> myCollider;
  /// What the query keeps (template data).
  ContactFilter2D contactFilter;
  /// The query's results; only the first `count` written are valid.
  std::array<Collider2D*, kCapacity> colliders{};

  bool CheckTouching() override;
};

}  // namespace cw
