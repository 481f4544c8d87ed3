/*
 * Wraps one Box2D body as a scene component. The fields hold the settings, so setters work before
 * the body exists; Awake builds the body from them, and later setters write to both the field and
 * the body. Motion and placement getters read the body once there is one, and otherwise the stored
 * values or the transform. Box2D recomputes mass from the shapes on several changes, so the code
 * that causes them ends in ApplyMass, which puts the chosen total back. OnEnable and OnDisable
 * only switch the body in and out of the world; OnDestroy releases it.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Joint2D.h"

namespace cw {

namespace {

// Dynamic shares the final return, so a value outside the enum also becomes a dynamic body.
b2BodyType ToB2(Rigidbody2D::BodyType t) {
  switch (t) {
    case Rigidbody2D::BodyType::Static: return b2_staticBody;
    case Rigidbody2D::BodyType::Kinematic: return b2_kinematicBody;
    case Rigidbody2D::BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

b2Vec2 B(Vector2 v) { return {v.x, v.y}; }
Vector2 V(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace

// Searches the object itself before its parents. A body that is being destroyed is passed over,
// and the walk goes on upwards to the next one.
Rigidbody2D* Rigidbody2D::Find(const SceneObject* o) {
  for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
    for (const auto& c : t->gameObject()->components())
      if (c->alive())
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && !rb->releasing_) return rb;
  return nullptr;
}

// ---- lifecycle

void Rigidbody2D::Awake() {
  world_ = PhysicsWorld::Of(scene());
  b2BodyDef def;
  def.type = ToB2(type_);
  float x, y, rot;
  ReadPlacement(transform(), x, y, rot);
  def.position.Set(x, y);
  def.angle = rot * kDeg2Rad;
  // Velocities set before Awake were only stored; here they reach the body, with degrees turned
  // into the radians Box2D uses.
  def.linearVelocity = B(velocity_);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = drag_;
  def.angularDamping = angularDrag_;
  def.gravityScale = gravityScale_;
  def.fixedRotation = freezeRotation();
  def.allowSleep = sleepingAllowed_;
  def.bullet = continuous_;
  // Enabled by OnEnable, so a disabled component's body stays out of the world.
  def.enabled = false;
  // The body keeps a raw pointer to a member of this component, so the component must stay at the
  // same address while the body lives.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&link_);
  body_ = world_->world()->CreateBody(&def);
  link_.body = body_;
  link_.transform = transform();
  link_.rigidbody = this;
  link_.Remember();
  // Box2D has no lock for single position axes, so the two position bits travel in the link.
  // Constraints 5 (X and rotation) give 5 & 3 = 1 here.
  link_.freezePosition = static_cast<uint8_t>(constraints_ & RigidbodyConstraints2D::FreezePosition);
  world_->AddLink(&link_);
  // The world's count of continuous bodies must match the bodies that exist: raised here, adjusted
  // in SetContinuous and lowered in OnDestroy.
  if (continuous_) ++world_->continuousBodies_;
  ApplyMass();
  // Colliders and joints on this object and below now belong to this body.
  for (Collider2D* c : gameObject()->GetComponentsInChildren<Collider2D>(true))
    if (c->world_) world_->MarkDirty(c);
  for (Joint2D* j : gameObject()->GetComponentsInChildren<Joint2D>(true))
    if (j->world_ && !j->joint_) world_->MarkDirty(j);
}

void Rigidbody2D::OnEnable() {
  // A body with simulated off stays out of the world even when its component is enabled.
  if (body_) body_->SetEnabled(simulated_);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  // Set before the colliders are detached, so a Find made during the teardown no longer returns
  // this component.
  releasing_ = true;
  if (!body_) return;
  world_->DetachColliders(this);
  world_->RemoveLink(&link_);
  if (continuous_) --world_->continuousBodies_;
  // Box2D destroys the body's joints with it; they say goodbye to their components.
  world_->world()->DestroyBody(body_);
  // Cleared after the body is gone, so later calls take their no-body branch instead of using a
  // dangling pointer.
  body_ = nullptr;
  link_.body = nullptr;
}

// ---- type and mass

void Rigidbody2D::SetBodyType(BodyType t) {
  type_ = t;
  if (!body_ || body_->GetType() == ToB2(t)) return;
  body_->SetType(ToB2(t));
  // b2Body::SetType recomputes the mass from the shapes, which would lose the set total.
  ApplyMass();
}

void Rigidbody2D::SetMass(float m) {
  // The floor keeps the mass positive: SetMass(0) stores 0.0001, so no later division by mass
  // meets zero.
  mass_ = std::max(m, 1e-4f);
  ApplyMass();
}

// Box2D gives and takes inertia about the body's origin, so the part due to the centre's offset is
// removed before scaling and added back for the new mass. With shape mass 4, squared offset 4 and
// inertia 24, the centroidal part is 24 - 16 = 8; for a set mass of 1 it becomes 2, and the result
// is 2 + 4 = 6. Shapes without mass skip the scaling.
void Rigidbody2D::ApplyMass() {
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // The shapes' densities decide the centre and the spread; the total is ours.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  const float c2 = b2Dot(md.center, md.center);
  float centroidal = md.I - md.mass * c2;
  if (md.mass > 0) centroidal *= mass_ / md.mass;
  md.mass = mass_;
  md.I = centroidal + mass_ * c2;
  body_->SetMassData(&md);
}

float Rigidbody2D::inertia() const {
  if (!body_ || body_->GetType() != b2_dynamicBody) return 0;
  const b2Vec2 c = body_->GetLocalCenter();
  // GetInertia is about the body's origin; subtracting mass times squared offset moves it to the
  // centre of mass.
  return body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
}

Vector2 Rigidbody2D::centerOfMass() const { return body_ ? V(body_->GetLocalCenter()) : Vector2{}; }

Vector2 Rigidbody2D::worldCenterOfMass() const { return body_ ? V(body_->GetWorldCenter()) : position(); }

// ---- motion

Vector2 Rigidbody2D::velocity() const { return body_ ? V(body_->GetLinearVelocity()) : velocity_; }

void Rigidbody2D::SetVelocity(Vector2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(B(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSec) {
  angularVelocity_ = degPerSec;
  if (body_) body_->SetAngularVelocity(degPerSec * kDeg2Rad);
}

void Rigidbody2D::SetGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // A sleeping body is not integrated, so without waking it the new gravity would have no
    // effect.
    body_->SetAwake(true);
  }
}

void Rigidbody2D::SetDrag(float d) {
  drag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody2D::SetAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

void Rigidbody2D::SetConstraints(int c) {
  constraints_ = c & RigidbodyConstraints2D::FreezeAll;
  link_.freezePosition = static_cast<uint8_t>(constraints_ & RigidbodyConstraints2D::FreezePosition);
  if (!body_) return;
  // SetFixedRotation also zeroes the spin and recomputes the mass, so it is called only on a real
  // change and ApplyMass follows.
  if (body_->IsFixedRotation() != freezeRotation()) {
    body_->SetFixedRotation(freezeRotation());
    ApplyMass();
  }
}

void Rigidbody2D::SetFreezeRotation(bool f) {
  SetConstraints(f ? constraints_ | RigidbodyConstraints2D::FreezeRotation
                   : constraints_ & ~RigidbodyConstraints2D::FreezeRotation);
}

void Rigidbody2D::SetSimulated(bool s) {
  simulated_ = s;
  // While the component is inactive only the flag is stored; OnEnable applies it later.
  if (body_ && isActiveAndEnabled()) body_->SetEnabled(s);
}

void Rigidbody2D::SetContinuous(bool c) {
  // Repeating the same value must not count the body twice.
  if (c == continuous_) return;
  continuous_ = c;
  if (!body_) return;
  body_->SetBullet(c);
  world_->continuousBodies_ += c ? 1 : -1;
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::Sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::SetSleepingAllowed(bool a) {
  sleepingAllowed_ = a;
  if (body_) body_->SetSleepingAllowed(a);
}

// ---- forces

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Unlike a velocity, a force given before the body exists is dropped, not stored.
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForceToCenter(B(force), true);
  else
    body_->ApplyLinearImpulseToCenter(B(force), true);
}

void Rigidbody2D::AddRelativeForce(Vector2 force, ForceMode2D mode) {
  // GetWorldVector rotates without translating: on a body turned by 90 degrees, (1, 0) becomes (0,
  // 1).
  if (body_) AddForce(V(body_->GetWorldVector(B(force))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyForce(B(force), B(position), true);
  else
    body_->ApplyLinearImpulse(B(force), B(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!body_) return;
  if (mode == ForceMode2D::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// ---- placement

Vector2 Rigidbody2D::position() const { return body_ ? V(body_->GetPosition()) : Vector2(transform()->position()); }

// Box2D does not wrap its angle, so a body that has made one and a quarter turns reads 450.
float Rigidbody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform()->eulerZ(); }

Vector2 Rigidbody2D::GetRelativePoint(Vector2 local) const {
  return body_ ? V(body_->GetWorldPoint(B(local))) : Vector2(transform()->TransformPoint(local));
}

Vector2 Rigidbody2D::GetPoint(Vector2 world) const {
  return body_ ? V(body_->GetLocalPoint(B(world))) : Vector2(transform()->InverseTransformPoint(world));
}

}  // namespace cw
