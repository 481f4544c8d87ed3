/*
 * Makes a Box2D weld joint from the settings held here; changing one rebuilds the joint.
 */
#include "platform/physics/FixedJoint2D.h"

namespace cw {

b2Joint* FixedJoint2D::CreateJoint(b2World* w, b2Body* a, b2Body* b, b2Vec2 localA, b2Vec2 localB, float referenceAngle) {
  b2WeldJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA = localA;
  d.localAnchorB = localB;
  d.referenceAngle = referenceAngle;
  d.collideConnected = enableCollision();
  // Frequency 0 leaves stiffness and damping at zero, which Box2D treats as a rigid weld.
  if (frequency_ > 0) b2AngularStiffness(d.stiffness, d.damping, frequency_, dampingRatio_, a, b);
  return w->CreateJoint(&d);
}

void FixedJoint2D::SetFrequency(float hz) {
  frequency_ = hz;
  Rebuild();
}

void FixedJoint2D::SetDampingRatio(float r) {
  dampingRatio_ = r;
  Rebuild();
}

}  // namespace cw
