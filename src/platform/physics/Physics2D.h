#pragma once
// Scene queries (point, box, circle, collider overlap, ray and circle casts) and world settings.
#include <limits>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

class Collider2D;
class Rigidbody2D;
class Transform;

/// Which colliders a collider-overlap query keeps.
struct ContactFilter2D {
  /// False: trigger colliders are left out.
  bool useTriggers = false;
  /// False: every layer counts.
  bool useLayerMask = false;
  int layerMask = ~0;

  /// Keeps everything, triggers included.
  static ContactFilter2D NoFilter() { return ContactFilter2D{true, false, ~0}; }
  ContactFilter2D& SetLayerMask(int mask) {
    layerMask = mask;
    useLayerMask = true;
    return *this;
  }
  bool IsFilteringLayerMask(int layer) const;
};

/// One hit of a cast; `collider` is null for no hit.
struct RaycastHit2D {
  Collider2D* collider = nullptr;
  /// Where the cast touched the collider's surface.
  Vector2 point;
  /// Surface normal at the hit, pointing out of the collider.
  Vector2 normal;
  /// Centre of the cast circle at the hit (the point itself for rays).
  Vector2 centroid;
  /// Distance travelled along the direction; 0 for a collider the cast started in.
  float distance = 0;
  /// distance over the cast's length (0 for zero-length casts).
  float fraction = 0;

  Rigidbody2D* rigidbody() const;
  Transform* transform() const;
  explicit operator bool() const { return collider != nullptr; }
};

/// Queries work on the current scene's world; with no world they find nothing.
/// Results are in the engine's order: overlaps by increasing z, then creation order;
/// casts by distance, then the same. Queries ignore the collision table and honour the mask given.
class Physics2D {
 public:
  static constexpr int AllLayers = ~0;
  static constexpr int IgnoreRaycastLayer = 1 << 2;
  static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  /// World settings, read by every world at each step (solver iterations and the sync of
  /// queries are each world's own: PhysicsWorld).
  static inline Vector2 gravity{0.0f, -9.81f};
  /// Overlap and cast queries also report trigger colliders.
  static inline bool queriesHitTriggers = true;
  /// Casts report colliders they start inside (at distance 0).
  static inline bool queriesStartInColliders = true;
  /// Back to the defaults above (tests).
  static void ResetSettings();

  /// Moves bodies whose transforms were moved, and picks up new, changed or re-parented colliders.
  static void SyncTransforms();

  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);
  /// Box of `size` centred on `center`, turned by `angle` degrees.
  static std::vector<Collider2D*> OverlapBoxAll(Vector2 center, Vector2 size, float angle, int layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int layerMask = AllLayers);
  /// Colliders overlapping `collider`'s shapes (itself excluded), at most `limit` of them.
  /// `inset` moves the collider's own outline in by that much first (shapes that only touch).
  static std::vector<Collider2D*> OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter,
                                                  int limit = std::numeric_limits<int>::max(), float inset = 0);
  /// The same into a caller's array; returns how many were written.
  static int OverlapCollider(const Collider2D* collider, const ContactFilter2D& filter, Collider2D** results,
                             int capacity, float inset = 0);
  /// A circle swept from `origin` along `direction` for `distance`; a zero direction or distance
  /// reports what overlaps the circle at the start.
  static std::vector<RaycastHit2D> CircleCastAll(Vector2 origin, float radius, Vector2 direction,
                                                 float distance = Infinity, int layerMask = AllLayers);
  static RaycastHit2D CircleCast(Vector2 origin, float radius, Vector2 direction, float distance = Infinity,
                                 int layerMask = AllLayers);
  /// A ray; a zero direction reports the colliders at the origin.
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                              int layerMask = DefaultRaycastLayers);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                              int layerMask = DefaultRaycastLayers);
};

}  // namespace cw
