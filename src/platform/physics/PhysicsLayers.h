#pragma once
// The one collision table: which physics layers collide during simulation.
#include <cstdint>

namespace cw {

/// Layer numbers the table knows by name; every other layer behaves like `Default`.
/// Colliders read their object's layer again before every step: moving a part to another layer
/// re-filters its contacts from the next step on (no call needed). Queries do not use the table.
class PhysicsLayers {
 public:
  static constexpr int Default = 0;
  static constexpr int SceneObjects = 9;
  static constexpr int BuildObjectUp = 10;
  static constexpr int BuildObjectDown = 11;
  static constexpr int NonOverlap = 12;
  static constexpr int Count = 32;

  /// True when colliders on layers a and b make contacts (and trigger entries). Symmetric;
  /// a layer outside 0..31 reads as the default layer.
  static bool Collides(int a, int b);
  /// Bit i set: the layer collides with layer i.
  static uint32_t CollisionMask(int layer);
};

}  // namespace cw
