/*
 * Keeps hinge settings in degrees and hands them to Box2D in radians. CreateJoint applies the
 * stored values to a new joint, while the setters also change a live one in place, so no rebuild
 * is needed.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

namespace cw {

b2RevoluteJoint* HingeJoint2D::revolute() { return static_cast<b2RevoluteJoint*>(current()); }

b2Joint* HingeJoint2D::CreateJoint(b2World* w, b2Body* a, b2Body* b, b2Vec2 localA, b2Vec2 localB, float referenceAngle) {
  b2RevoluteJointDef d;
  d.bodyA = a;
  d.bodyB = b;
  d.localAnchorA = localA;
  d.localAnchorB = localB;
  d.referenceAngle = referenceAngle;
  d.collideConnected = enableCollision();
  d.enableMotor = useMotor_;
  d.motorSpeed = motor_.motorSpeed * kDeg2Rad;
  d.maxMotorTorque = motor_.maxMotorTorque;
  d.enableLimit = useLimits_;
  // Box2D requires lower <= upper, so limits given as 90 and -30 become -30 to 90.
  d.lowerAngle = std::min(limits_.min, limits_.max) * kDeg2Rad;
  d.upperAngle = std::max(limits_.min, limits_.max) * kDeg2Rad;
  return w->CreateJoint(&d);
}

void HingeJoint2D::SetUseMotor(bool m) {
  useMotor_ = m;
  // Without a live joint the stored flag waits for CreateJoint.
  if (b2RevoluteJoint* r = revolute()) r->EnableMotor(m);
}

void HingeJoint2D::SetMotor(JointMotor2D m) {
  motor_ = m;
  if (b2RevoluteJoint* r = revolute()) {
    r->SetMotorSpeed(m.motorSpeed * kDeg2Rad);
    r->SetMaxMotorTorque(m.maxMotorTorque);
    // A sleeping machine starts when its motor is given a new speed.
    r->GetBodyA()->SetAwake(true);
    r->GetBodyB()->SetAwake(true);
  }
}

void HingeJoint2D::SetUseLimits(bool l) {
  useLimits_ = l;
  if (b2RevoluteJoint* r = revolute()) r->EnableLimit(l);
}

void HingeJoint2D::SetLimits(JointAngleLimits2D l) {
  limits_ = l;
  if (b2RevoluteJoint* r = revolute())
    r->SetLimits(std::min(l.min, l.max) * kDeg2Rad, std::max(l.min, l.max) * kDeg2Rad);
}

float HingeJoint2D::jointAngle() {
  // Syncs first, so a joint still waiting to be made is measured too.
  joint();
  b2RevoluteJoint* r = revolute();
  return r ? r->GetJointAngle() * kRad2Deg : 0;
}

float HingeJoint2D::jointSpeed() {
  joint();
  b2RevoluteJoint* r = revolute();
  return r ? r->GetJointSpeed() * kRad2Deg : 0;
}

float HingeJoint2D::GetMotorTorque(float timeStep) {
  // Reads the live joint without syncing. Box2D wants the inverse step: 0.02 s becomes 50; a step
  // of zero or less gives 0.
  b2RevoluteJoint* r = revolute();
  return (r && timeStep > 0) ? r->GetMotorTorque(1.0f / timeStep) : 0;
}

}  // namespace cw
