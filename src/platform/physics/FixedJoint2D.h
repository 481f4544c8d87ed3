#pragma once
// A fixed joint (Box2D weld joint): holds two bodies in the placement they had when it was made.
#include "platform/physics/Joint2D.h"

namespace cw {

class FixedJoint2D : public Joint2D {
 public:
  /// 0 (the default) is rigid; above 0 the joint springs at that frequency (Hz).
  float frequency() const { return frequency_; }
  void SetFrequency(float hz);
  float dampingRatio() const { return dampingRatio_; }
  void SetDampingRatio(float r);

 protected:
  b2Joint* CreateJoint(b2World* w, b2Body* a, b2Body* b, b2Vec2 localA, b2Vec2 localB, float referenceAngle) override;

 private:
  float frequency_ = 0;
  float dampingRatio_ = 0;
};

}  // namespace cw
