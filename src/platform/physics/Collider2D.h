#pragma once
// Base of the 2D colliders: shapes on the rigid body of their object or nearest parent, or on a
// static body of their own when there is none.
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsWorld.h"

namespace cw {

class Rigidbody2D;

/// An axis-aligned box in the world (z ignored).
struct Bounds {
  Vector2 center;
  Vector2 size;
  Vector2 extents() const { return size * 0.5f; }
  Vector2 min() const { return center - extents(); }
  Vector2 max() const { return center + extents(); }
  /// Edges included.
  bool Contains(Vector2 p) const {
    return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
  }
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override = default;

  bool isTrigger() const { return isTrigger_; }
  void SetTrigger(bool t);
  /// Shape centre in the object's local space (scaled with it).
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);
  /// Surface material; Box2D mixes two frictions as sqrt(a·b) and takes the larger bounciness.
  float friction() const { return friction_; }
  void SetFriction(float f);
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  /// Spreads the rigid body's mass among its colliders (the body's mass itself is set on it).
  float density() const { return density_; }
  void SetDensity(float d);

  /// The rigid body the shapes are part of; null for a collider with a static body of its own.
  Rigidbody2D* attachedRigidbody();
  /// True when the point lies inside one of the shapes.
  bool OverlapPoint(Vector2 point);
  /// World box around the shapes; an empty box at the object's position when it has none.
  Bounds bounds();
  /// True while the collider's shapes touch the other's (contacts and trigger overlaps).
  bool IsTouching(const Collider2D* other);
  /// Rebuilds the shapes at the next step or query. Size, offset, world scale, layer and new
  /// parents are noticed without it.
  void Refresh();

  /// Creation number: orders colliders of equal depth in query results.
  uint32_t id() const { return id_; }
  /// The Box2D fixtures (one per convex piece), after a sync.
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  /// The body the fixtures are on (the rigid body's, or the collider's own static one).
  b2Body* body() const { return body_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  /// Takes convex pieces in the object's local space and puts them on the body.
  class ShapeSink {
   public:
    /// A convex polygon of at most 8 points, in any winding.
    void Polygon(const Vector2* points, int count);
    void Circle(Vector2 center, float radius);

   private:
    friend class Collider2D;
    ShapeSink(Collider2D* c, Vector2 origin, Vector2 ex, Vector2 ey) : c_(c), o_(origin), ex_(ex), ey_(ey) {}
    Vector2 Map(Vector2 p) const { return o_ + ex_ * p.x + ey_ * p.y; }
    Collider2D* c_;
    Vector2 o_, ex_, ey_;  // object-local point -> body-local point
  };

  /// The collider's convex pieces, in the object's local space (offset included).
  virtual void BuildShapes(ShapeSink& sink) const = 0;
  /// Shape parameters changed: rebuild at the next sync.
  void Invalidate();

 private:
  friend class PhysicsWorld;
  friend class Physics2D;
  friend class Rigidbody2D;

  /// Puts the shapes on the body they belong to now (or none while disabled).
  void Attach();
  void DestroyShapes();
  void ReleaseOwnBody();
  /// Per-sync check: refilters a changed layer; true when scale or placement in the hierarchy changed.
  bool CheckChanged();
  void OnFixtureLost(b2Fixture* f);
  void AddFixture(const b2Shape* shape);
  /// Brings shapes in step before a read, as queries do.
  void SyncForRead();
  PhysicsWorld* World();

  PhysicsWorld* world_ = nullptr;
  Rigidbody2D* rb_ = nullptr;
  b2Body* body_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  BodyLink ownLink_;  // the static body of a collider without rigid body
  bool isTrigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  // What the shapes were built for; a difference at a sync means a rebuild.
  int layer_ = 0;
  Vector2 scale_{1, 1};
  Transform* parent_ = nullptr;
  Transform* root_ = nullptr;
  Vector2 relPos_;  // placement in the body's frame when on another object than the body
  float relRot_ = 0;
  // Bookkeeping of the world.
  uint32_t id_;
  int activeIndex_ = -1;
  bool dirty_ = false;
  bool rebuild_ = true;      // shapes must be made again even on the same body
  bool enabledNow_ = false;  // between OnEnable and OnDisable
  bool releasing_ = false;
};

}  // namespace cw
