#pragma once
// A Box2D body on a scene object: dynamic bodies drive their transform, static and kinematic
// bodies follow it.
#include <box2d/box2d.h>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace cw {

enum class ForceMode2D { Force, Impulse };

/// Bits of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 1;
  static constexpr int FreezePositionY = 2;
  static constexpr int FreezePosition = 3;
  static constexpr int FreezeRotation = 4;
  static constexpr int FreezeAll = 7;
};

class Rigidbody2D : public Component {
 public:
  enum class BodyType { Dynamic, Kinematic, Static };

  Rigidbody2D() = default;

  BodyType bodyType() const { return type_; }
  /// Keeps the body, its shapes and its joints (b2Body::SetType).
  void SetBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }

  /// The mass is what is set (default 1), whatever the shapes; they only spread it (inertia).
  float mass() const { return mass_; }
  void SetMass(float m);
  /// Rotational inertia about the centre of mass (kg·m²); 0 unless dynamic.
  float inertia() const;
  /// Centre of mass in the body's own frame, and in the world.
  Vector2 centerOfMass() const;
  Vector2 worldCenterOfMass() const;

  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  /// Degrees per second, anticlockwise positive.
  float angularVelocity() const;
  void SetAngularVelocity(float degPerSec);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float s);
  /// Linear and angular damping.
  float drag() const { return drag_; }
  void SetDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float d);

  /// RigidbodyConstraints2D bits; frozen axes keep their value through each step.
  int constraints() const { return constraints_; }
  void SetConstraints(int c);
  bool freezeRotation() const { return (constraints_ & RigidbodyConstraints2D::FreezeRotation) != 0; }
  void SetFreezeRotation(bool f);

  /// False: the body takes no part in the simulation or queries (kept, with its joints).
  bool simulated() const { return simulated_; }
  void SetSimulated(bool s);
  /// Continuous collision (fast small parts do not pass through thin shapes). Box2D runs it for the
  /// whole world while any body asks for it, and then joined parts may part for a step on hard impacts.
  bool continuous() const { return continuous_; }
  void SetContinuous(bool c);

  bool IsAwake() const;
  bool IsSleeping() const { return !IsAwake(); }
  void Sleep();
  void WakeUp();
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool a);

  /// Forces act during the next step; impulses change the velocity at once.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// A force given in the body's own frame.
  void AddRelativeForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// A force at a world point: pushes and turns.
  void AddForceAtPosition(Vector2 force, Vector2 position, ForceMode2D mode = ForceMode2D::Force);
  /// Torque in N·m (anticlockwise positive).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  /// The body's world position and rotation (degrees); the transform's before the body exists.
  Vector2 position() const;
  float rotation() const;
  /// World point of a point in the body's frame, and back.
  Vector2 GetRelativePoint(Vector2 local) const;
  Vector2 GetPoint(Vector2 world) const;

  /// The Box2D body; null until Awake and after OnDestroy.
  b2Body* body() const { return body_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// The nearest live rigid body on `o` or its parents (null for none).
  static Rigidbody2D* Find(const SceneObject* o);

 private:
  friend class Collider2D;
  friend class PhysicsWorld;
  /// Sets the mass to `mass_`, keeping the shapes' spread of it (after shapes or the type change).
  void ApplyMass();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyLink link_;
  BodyType type_ = BodyType::Dynamic;
  float mass_ = 1;
  float gravityScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  int constraints_ = 0;
  bool simulated_ = true;
  bool continuous_ = false;
  bool sleepingAllowed_ = true;
  bool releasing_ = false;
};

}  // namespace cw
