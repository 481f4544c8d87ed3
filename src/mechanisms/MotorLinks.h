#pragma once
// On each motor: borrows a switch number from the pool, follows the knob while its switch is on,
// and shows its number's colour.
#include <any>

#include "platform/engine/Component.h"

namespace cw {

class Joint;
class MotorSwitch;
class SceneObject;
class SpriteRenderer;

class MotorLinks : public Component {
 public:
  /// The panel switch this motor holds; null when the pool was empty.
  Ref<MotorSwitch> motorSwitch;
  Ref<Joint> joint;
  /// The switch number: -1 until the motor starts, or the number a record read back asks for.
  int indx = -1;
  /// The switch is on: the motor follows the knob.
  bool isActive = false;
  /// The part drawn in the switch colour.
  Ref<SpriteRenderer> typeIcon;
  /// Shown while the switch is on.
  Ref<SceneObject> motorGlow;

  /// Takes a switch from the pool.
  void Start() override;
  /// A motor switched off (or destroyed) gives its switch back.
  void OnDisable() override;
  /// A motor switched on again after its start takes a switch again.
  void OnEnable() override;

  /// Speed in degrees per second; the torque limit stays.
  void SetMotorSpeed(float speed);
  /// 1 or -1: the hinge speed's sign that turns the driven part (a wheel, else the front body)
  /// clockwise against the other.
  float Forward() const;
  /// How fast the driven part turns now, in knob values (1: full speed clockwise).
  float DrivenSpeed() const;
  /// "eMotorRotate": the knob's value times the joint's factor, clockwise for a push right.
  void OnRotate(const std::any& arg);
  /// The switch turned on or off.
  void OnValueChange(bool value);
  /// The icon takes the colour of the motor's number.
  void UpdateView();

 private:
  void TakeSwitch();
  void ReleaseSwitch();
  int listenerId_ = 0;
  bool started_ = false;
  bool subscribed_ = false;
};

}  // namespace cw
