#pragma once
// A hinge (Box2D revolute joint) with an optional motor and angle limits.
#include "platform/physics/Joint2D.h"

namespace cw {

/// Speed in degrees per second, torque limit in N·m.
struct JointMotor2D {
  float motorSpeed = 0;
  float maxMotorTorque = 10000;
};

/// Degrees, relative to the angle the bodies had when the joint was made.
struct JointAngleLimits2D {
  float min = 0;
  float max = 359;
};

/// Angles and speeds are those of this joint's body relative to the connected body:
/// a positive motor speed turns this object's body anticlockwise against the connected one.
class HingeJoint2D : public Joint2D {
 public:
  bool useMotor() const { return useMotor_; }
  void SetUseMotor(bool m);
  JointMotor2D motor() const { return motor_; }
  void SetMotor(JointMotor2D m);
  void SetMotor(float speedDegPerSec, float maxTorque) { SetMotor(JointMotor2D{speedDegPerSec, maxTorque}); }
  bool useLimits() const { return useLimits_; }
  void SetUseLimits(bool l);
  JointAngleLimits2D limits() const { return limits_; }
  void SetLimits(JointAngleLimits2D l);

  /// Degrees turned since the joint was made (not wrapped); 0 without a joint.
  float jointAngle();
  /// Degrees per second; 0 without a joint.
  float jointSpeed();
  /// Torque the motor applied in the last step (N·m).
  float GetMotorTorque(float timeStep = 1.0f / 60.0f);

 protected:
  b2Joint* CreateJoint(b2World* w, b2Body* a, b2Body* b, b2Vec2 localA, b2Vec2 localB, float referenceAngle) override;

 private:
  b2RevoluteJoint* revolute();
  bool useMotor_ = false;
  JointMotor2D motor_;
  bool useLimits_ = false;
  JointAngleLimits2D limits_;
};

}  // namespace cw
