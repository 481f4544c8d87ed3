/*
 * Registers with the scene's physics world while enabled. On each call from that world it pushes
 * the rigid body with the world force plus the body-frame force turned into world axes, then adds
 * the torque.
 */
#include "platform/physics/ConstantForce2D.h"

#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

void ConstantForce2D::OnEnable() {
  world_ = PhysicsWorld::Of(scene());
  world_->AddForce(this);
  registered_ = true;
}

void ConstantForce2D::OnDisable() {
  if (registered_ && world_) world_->RemoveForce(this);
  registered_ = false;
}

void ConstantForce2D::Apply() {
  // Looked up again while the reference is empty, so a body added later is found.
  Rigidbody2D* rb = rb_.get();
  if (!rb) {
    rb = Rigidbody2D::Find(gameObject());
    if (!rb) return;
    rb_ = rb;
  }
  b2Body* b = rb->body();
  if (!b || b->GetType() != b2_dynamicBody || !b->IsEnabled()) return;
  // Zero forces leave a sleeping body asleep.
  if (force_ != Vector2{} || relativeForce_ != Vector2{}) {
    const b2Vec2 f = b2Vec2(force_.x, force_.y) + b->GetWorldVector(b2Vec2(relativeForce_.x, relativeForce_.y));
    b->ApplyForceToCenter(f, true);
  }
  if (torque_ != 0) b->ApplyTorque(torque_, true);
}

}  // namespace cw
