#pragma once
// Base of the 2D joints: joins the rigid body of its object (or nearest parent) to a connected
// rigid body, or to the world when there is none.
#include <box2d/box2d.h>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace cw {

class Rigidbody2D;

class Joint2D : public Component {
 public:
  /// Null joins to the world. A joint whose connected body is destroyed goes away for good.
  Rigidbody2D* connectedBody() const { return connected_.get(); }
  void SetConnectedBody(Rigidbody2D* rb);
  /// The joint point in this object's local space (scaled with it).
  Vector2 anchor() const { return anchor_; }
  void SetAnchor(Vector2 a);
  /// The joint point in the connected body's local space (world space with no connected body).
  /// Configured to lie under `anchor` when the joint is made, unless set.
  Vector2 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(Vector2 a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool a);
  /// Whether the two joined bodies still collide with each other (default false).
  bool enableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool e);

  /// The rigid body this joint is on.
  Rigidbody2D* attachedRigidbody() const;
  /// The Box2D joint, made at the next sync after a change; null while it cannot exist.
  b2Joint* joint();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Makes the Box2D joint between a (connected body or ground) and b (own body); anchors in
  /// each body's frame, reference angle b − a in radians.
  virtual b2Joint* CreateJoint(b2World* w, b2Body* a, b2Body* b, b2Vec2 localA, b2Vec2 localB, float referenceAngle) = 0;
  /// The live Box2D joint or null, without syncing.
  b2Joint* current() const { return joint_; }
  /// Remakes the joint at the next sync.
  void Rebuild();

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  /// True when settled (made, or cannot be made for now); false to try again at the next sync.
  bool TryCreate();
  void DestroyJoint();

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  Ref<Rigidbody2D> connected_;
  bool hasConnected_ = false;
  Ref<Rigidbody2D> own_;
  Vector2 anchor_;
  Vector2 connectedAnchor_;
  bool autoConfigure_ = true;
  bool enableCollision_ = false;
  bool dirty_ = false;
  bool enabledNow_ = false;  // between OnEnable and OnDisable
};

}  // namespace cw
