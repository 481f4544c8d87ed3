/*
 * Manages the life of one Box2D joint. Setters store their value and call Rebuild, which destroys
 * the old joint at once and marks this component dirty in the world. TryCreate makes the new one
 * later, when both bodies exist; joint() forces that sync.
 */
#include "platform/physics/Joint2D.h"

#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

void Joint2D::OnEnable() {
  // Must precede Rebuild, which marks nothing without a world.
  world_ = PhysicsWorld::Of(scene());
  enabledNow_ = true;
  Rebuild();
}

void Joint2D::OnDisable() {
  enabledNow_ = false;
  DestroyJoint();
}

void Joint2D::OnDestroy() {
  enabledNow_ = false;
  DestroyJoint();
}

void Joint2D::Rebuild() {
  DestroyJoint();
  if (world_ && enabledNow_) world_->MarkDirty(this);
}

void Joint2D::DestroyJoint() {
  if (joint_ && world_) world_->world()->DestroyJoint(joint_);
  joint_ = nullptr;
}

void Joint2D::SetConnectedBody(Rigidbody2D* rb) {
  connected_ = rb;
  // Tells a connected body that was destroyed from one never set, which means the world.
  hasConnected_ = rb != nullptr;
  Rebuild();
}

void Joint2D::SetAnchor(Vector2 a) {
  anchor_ = a;
  Rebuild();
}

void Joint2D::SetConnectedAnchor(Vector2 a) {
  connectedAnchor_ = a;
  // Otherwise TryCreate would overwrite the anchor just given.
  autoConfigure_ = false;
  Rebuild();
}

void Joint2D::SetAutoConfigureConnectedAnchor(bool a) {
  autoConfigure_ = a;
  Rebuild();
}

void Joint2D::SetEnableCollision(bool e) {
  enableCollision_ = e;
  Rebuild();
}

Rigidbody2D* Joint2D::attachedRigidbody() const {
  if (joint_) return own_.get();
  return Rigidbody2D::Find(gameObject());
}

b2Joint* Joint2D::joint() {
  if (dirty_ && world_) world_->SyncTransforms();
  return joint_;
}

bool Joint2D::TryCreate() {
  if (joint_ || !enabledNow_) return true;
  Rigidbody2D* own = Rigidbody2D::Find(gameObject());
  // No rigid body yet: one that wakes up on this object or above picks the joint up.
  if (!own) return true;
  // False asks for another try, as the component exists but its Box2D body does not yet.
  if (!own->body()) return false;
  Rigidbody2D* other = connected_.get();
  if (hasConnected_ && !other) return true;  // the other end was destroyed: the joint is gone
  if (other && !other->body()) return false;
  if (other == own) {
    Log::Warn("joint on '%s' connects its body to itself; no joint made", name().c_str());
    return true;
  }
  b2Body* b = own->body();
  b2Body* a = other ? other->body() : world_->groundBody();
  const Vector3 wa = transform()->TransformPoint(Vector3{anchor_.x, anchor_.y, 0});
  b2Vec2 worldConnected(wa.x, wa.y);
  // With the anchor at world (5, 2) and an unrotated, unscaled connected body at (3, 2),
  // connectedAnchor_ becomes (2, 0).
  if (autoConfigure_) {
    // The connected end lies under the anchor, so the bodies are joined where they are.
    connectedAnchor_ = other ? Vector2(other->transform()->InverseTransformPoint(wa)) : Vector2(wa);
  } else {
    const Vector3 wc = other ? other->transform()->TransformPoint(Vector3{connectedAnchor_.x, connectedAnchor_.y, 0})
                             : Vector3{connectedAnchor_.x, connectedAnchor_.y, 0};
    worldConnected.Set(wc.x, wc.y);
  }
  // The current angle difference is the joint's zero: own body at 90 degrees and the other at 30
  // give a reference of 60 degrees, passed in radians.
  joint_ = CreateJoint(world_->world(), a, b, a->GetLocalPoint(worldConnected), b->GetLocalPoint(b2Vec2(wa.x, wa.y)),
                       b->GetAngle() - a->GetAngle());
  if (joint_) joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(this);
  own_ = own;
  return true;
}

}  // namespace cw
