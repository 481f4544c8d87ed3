/*
 * Couples one motor's hinge to the knob by way of a borrowed switch. TakeSwitch gets a switch from
 * MotorsManager and listens to it; a click reaches OnValueChange, which subscribes OnRotate to the
 * knob's event, and OnRotate writes the hinge speed. ReleaseSwitch undoes all of this when the
 * motor is disabled, and subscribed_ keeps each Subscribe paired with one Unsubscribe.
 */
#include "mechanisms/MotorLinks.h"

#include "build/BuildObject.h"
#include "build/ColorSheme.h"
#include "core/EventManager.h"
#include "mechanisms/Joint.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "mechanisms/MotorsManager.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void MotorLinks::Start() {
  started_ = true;
  TakeSwitch();
}

void MotorLinks::OnEnable() {
  // An enable before Start borrows nothing, and a motor already holding a switch takes no second
  // one. One that found the pool empty tries again here.
  if (started_ && !motorSwitch) TakeSwitch();
}

void MotorLinks::OnDisable() { ReleaseSwitch(); }

void MotorLinks::TakeSwitch() {
  joint = GetComponent<Joint>();
  MotorsManager* manager = MotorsManager::instance();
  // The number asked for may be taken: asking for 2 with 0 and 3 free, in that order, gives 0. So
  // indx is read back from the switch received. Without a switch it becomes 0, so motorSwitch, not
  // indx, tells whether a number is held.
  MotorSwitch* sw = manager ? manager->OnNewMotor(indx) : nullptr;
  motorSwitch = sw;
  indx = manager ? manager->GetIndex(sw) : 0;
  if (sw) {
    sw->SetState(false);
    listenerId_ = sw->onValueChanged.AddListener([this](bool on) { OnValueChange(on); });
  }
  UpdateView();
}

void MotorLinks::ReleaseSwitch() {
  // The listener captures this motor, so it must go before the number returns to the pool, where
  // another motor can borrow the same switch.
  if (MotorSwitch* sw = motorSwitch.get()) {
    sw->onValueChanged.RemoveListener(listenerId_);
    if (MotorsManager* manager = MotorsManager::instance()) manager->OnDeleteMotor(indx);
  }
  motorSwitch = nullptr;
  listenerId_ = 0;
  if (subscribed_) EventManager::Unsubscribe(MotorRotate::eMotorRotate, {this, &MotorLinks::OnRotate});
  subscribed_ = false;
}

void MotorLinks::SetMotorSpeed(float speed) {
  const Joint* j = joint.get();
  HingeJoint2D* h = j ? j->hinge.get() : nullptr;
  if (!h) return;
  JointMotor2D m = h->motor();
  m.motorSpeed = speed;
  h->SetMotor(m);
}

namespace {

bool IsWheel(const SceneObject* body) {
  const BuildObject* owner = body ? body->GetComponentInParent<BuildObject>() : nullptr;
  return owner && owner->type == BuildObjectType::circle;
}

}  // namespace

float MotorLinks::Forward() const {
  const Joint* j = joint.get();
  if (!j) return 1;
  // The hinge's speed turns the carrier anticlockwise against the other body. The part driven is
  // a wheel when one of the two is, else the carrier (the front one; the panel is always behind).
  const bool fromWheel = IsWheel(j->connectedFrom.get()), toWheel = IsWheel(j->connectedTo.get());
  // With two wheels or none the carrier counts as driven; only a lone wheel on the other side
  // gives +1.
  const bool carrierDriven = fromWheel || !toWheel;
  return carrierDriven ? -1.0f : 1.0f;
}

float MotorLinks::DrivenSpeed() const {
  const Joint* j = joint.get();
  HingeJoint2D* h = j ? j->hinge.get() : nullptr;
  if (!h || j->maxMotorTorque <= 0) return 0;
  // The inverse of OnRotate: with a factor of 200 and Forward() at -1, a joint speed of -100 reads
  // as 0.5.
  return h->jointSpeed() * Forward() / j->maxMotorTorque;
}

void MotorLinks::OnRotate(const std::any& arg) {
  const auto* v = std::any_cast<float>(&arg);
  const Joint* j = joint.get();
  if (!v || !j || !j->hinge) return;
  // A knob pushed right turns the driven part clockwise: a car on the ground drives right.
  SetMotorSpeed(*v * j->maxMotorTorque * Forward());
}

void MotorLinks::OnValueChange(bool value) {
  isActive = value;
  if (SceneObject* glow = motorGlow.get()) glow->SetActive(value);
  if (value && !subscribed_) {
    EventManager::Subscribe(MotorRotate::eMotorRotate, {this, &MotorLinks::OnRotate});
    subscribed_ = true;
  } else if (!value && subscribed_) {
    EventManager::Unsubscribe(MotorRotate::eMotorRotate, {this, &MotorLinks::OnRotate});
    subscribed_ = false;
  }
  UpdateView();
}

void MotorLinks::UpdateView() {
  SpriteRenderer* icon = typeIcon.get();
  const auto& colours = ColorSheme::Current().motors;
  if (icon && indx >= 0 && static_cast<size_t>(indx) < colours.size())
    icon->color = colours[static_cast<size_t>(indx)].WithAlpha(icon->color.a);
}

}  // namespace cw
