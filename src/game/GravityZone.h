#pragma once
// A gravity zone: while a machine runs, every moving body whose centre of mass lies inside the
// zone's box falls towards the zone's own down (its local -y), as strongly as the world's gravity
// pulls, instead of towards the world's down. Turning the zone turns the pull.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class BoxCollider2D;

class GravityZone : public Component {
 public:
  /// The zone's box, on the same object; taken when created.
  Ref<BoxCollider2D> box;

  void Awake() override;
  void FixedUpdate() override;

  /// The pull inside the zone: the world gravity's strength along the zone's local -y.
  Vector2 Gravity() const;
  /// True when the world point lies inside the zone's turned box.
  bool Contains(Vector2 point) const;
};

}  // namespace cw
