#include "platform/physics/PhysicsLayers.h"

#include <array>

namespace cw {

namespace {

// The table, by kind of layer: level shapes (0, 9 and every unnamed layer), the two build layers,
// and the layer that never touches anything.
enum class Kind { Level, Up, Down, None };

constexpr Kind KindOf(int layer) {
  switch (layer) {
    case PhysicsLayers::BuildObjectUp: return Kind::Up;
    case PhysicsLayers::BuildObjectDown: return Kind::Down;
    case PhysicsLayers::NonOverlap: return Kind::None;
    default: return Kind::Level;
  }
}

constexpr bool KindsCollide(Kind a, Kind b) {
  if (a == Kind::None || b == Kind::None) return false;
  if (a == Kind::Level || b == Kind::Level) return true;  // level shapes meet both build layers
  return a == b;                                          // the two build layers pass through each other
}

constexpr std::array<uint32_t, PhysicsLayers::Count> BuildMasks() {
  std::array<uint32_t, PhysicsLayers::Count> m{};
  for (int a = 0; a < PhysicsLayers::Count; ++a)
    for (int b = 0; b < PhysicsLayers::Count; ++b)
      if (KindsCollide(KindOf(a), KindOf(b))) m[a] |= 1u << b;
  return m;
}

constexpr std::array<uint32_t, PhysicsLayers::Count> kTable = BuildMasks();

constexpr int Clamp(int l) { return (l < 0 || l >= PhysicsLayers::Count) ? PhysicsLayers::Default : l; }

}  // namespace

uint32_t PhysicsLayers::CollisionMask(int layer) { return kTable[Clamp(layer)]; }

bool PhysicsLayers::Collides(int a, int b) { return (kTable[Clamp(a)] >> Clamp(b)) & 1u; }

}  // namespace cw

