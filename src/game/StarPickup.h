#pragma once
// The pickup of the editor's star. Its body lies on NonOverlap, where triggers meet nothing (and
// the placement checks see nothing), so the star looks for the green figure itself while a
// machine runs and hands each arrival to its Star as a trigger entry would.
#include "platform/engine/Component.h"

namespace cw {

class Collider2D;

class StarPickup : public Component {
 public:
  float radius = 0.5f;

  void FixedUpdate() override;

 private:
  bool inside_ = false;
};

}  // namespace cw
