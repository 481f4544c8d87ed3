#pragma once
// A force (and torque) applied to the rigid body at every step.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class PhysicsWorld;
class Rigidbody2D;

class ConstantForce2D : public Component {
 public:
  /// World-space force at the centre of mass.
  Vector2 force() const { return force_; }
  void SetForce(Vector2 f) { force_ = f; }
  /// Force in the body's own frame: it turns with the body.
  Vector2 relativeForce() const { return relativeForce_; }
  void SetRelativeForce(Vector2 f) { relativeForce_ = f; }
  /// N·m, anticlockwise positive.
  float torque() const { return torque_; }
  void SetTorque(float t) { torque_ = t; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  /// Called by the world before each step.
  void Apply();

  PhysicsWorld* world_ = nullptr;
  Ref<Rigidbody2D> rb_;
  Vector2 force_;
  Vector2 relativeForce_;
  float torque_ = 0;
  bool registered_ = false;
};

}  // namespace cw
