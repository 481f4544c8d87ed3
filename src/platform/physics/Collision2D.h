#pragma once
// What a collision callback receives: the two colliders, their bodies and where they touched.
#include <array>

#include "platform/engine/Math.h"

namespace cw {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  /// Points from the other collider towards the receiver's (up for a box landing on the ground).
  Vector2 normal;
  /// Negative when the shapes overlap.
  float separation = 0;
};

/// Given to OnCollisionEnter2D; the pointers are valid during the call only.
struct Collision2D {
  /// The incoming collider: the one the receiver's collider hit.
  Collider2D* collider = nullptr;
  /// The receiver's own collider.
  Collider2D* otherCollider = nullptr;
  /// The incoming collider's rigid body (null for a lone static collider).
  Rigidbody2D* rigidbody = nullptr;
  /// The receiver's rigid body (null for a lone static collider).
  Rigidbody2D* otherRigidbody = nullptr;
  /// Incoming body's velocity minus the receiver's, when the contact began.
  Vector2 relativeVelocity;
  std::array<ContactPoint2D, 2> contacts{};
  int contactCount = 0;

  /// The incoming collider's object.
  SceneObject* gameObject() const;
  Transform* transform() const;
  const ContactPoint2D& GetContact(int i) const { return contacts[static_cast<size_t>(i)]; }
};

}  // namespace cw
