/*
 * Redirects gravity for the dynamic bodies in a turned box. On each physics step FixedUpdate
 * gathers the bodies whose colliders overlap the box, keeps those whose centre of mass passes
 * Contains, and adds a force that swaps the world's pull for the one from Gravity. Nothing is
 * remembered between steps, so a body that leaves simply stops getting the force.
 */
#include "game/GravityZone.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

namespace {
// Positive degrees turn counterclockwise: (0, -1) by 90 becomes (1, 0).
Vector2 Turned(Vector2 v, float degrees) {
  const float a = degrees * kDeg2Rad, c = std::cos(a), s = std::sin(a);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

void GravityZone::Awake() { box = GetComponent<BoxCollider2D>(); }

Vector2 GravityZone::Gravity() const {
  const Vector2 g = Physics2D::gravity;
  const float strength = std::sqrt(g.x * g.x + g.y * g.y);
  const Vector2 down = Turned({0, -1}, transform()->eulerZ());
  return {down.x * strength, down.y * strength};
}

bool GravityZone::Contains(Vector2 point) const {
  const BoxCollider2D* b = box.get();
  if (!b) return false;
  const Vector3 c = transform()->position();
  const Vector3 scale = transform()->lossyScale();
  // Turning the offset back by the zone's angle lets a plain half-size test do; points on the edge
  // count as inside.
  const Vector2 local = Turned({point.x - c.x, point.y - c.y}, -transform()->eulerZ());
  const Vector2 half{std::abs(b->size().x * scale.x) / 2, std::abs(b->size().y * scale.y) / 2};
  return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y;
}

void GravityZone::FixedUpdate() {
  BoxCollider2D* b = box.get();
  if (!b) return;
  const Vector3 c = transform()->position();
  const Vector3 scale = transform()->lossyScale();
  const Vector2 size{std::abs(b->size().x * scale.x), std::abs(b->size().y * scale.y)};
  // Each body once, however many of its colliders lie in the box.
  std::vector<Rigidbody2D*> bodies;
  for (Collider2D* col : Physics2D::OverlapBoxAll({c.x, c.y}, size, transform()->eulerZ())) {
    Rigidbody2D* rb = col ? col->attachedRigidbody() : nullptr;
    if (!rb || rb->bodyType() != Rigidbody2D::BodyType::Dynamic) continue;
    if (std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
  }
  const Vector2 world = Physics2D::gravity, zone = Gravity();
  for (Rigidbody2D* rb : bodies) {
    if (!Contains(rb->worldCenterOfMass())) continue;
    // Cancel the world's pull and apply the zone's.
    const float k = rb->mass() * rb->gravityScale();
    // With mass 2, gravity scale 1, world (0, -10) and zone (10, 0) the force is (20, 20), which
    // added to the world's (0, -20) leaves (20, 0).
    rb->AddForce({(zone.x - world.x) * k, (zone.y - world.y) * k});
  }
}

}  // namespace cw
