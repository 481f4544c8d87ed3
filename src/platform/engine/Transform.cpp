/*
 * Converts between local and world placement and maintains the parent and child links. Each
 * transform stores only values relative to its parent, so world values are computed by walking up
 * the chain on each call, and setters turn a world value back into a local one. Both ends of a
 * link change together: parent_ here and children_ in the parent.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"

namespace cw {

namespace {
// Counterclockwise with y up: (1, 0) turned by 90 degrees becomes (0, 1).
Vector2 Rotated(Vector2 v, float deg) {
  float c = std::cos(deg * kDeg2Rad), s = std::sin(deg * kDeg2Rad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}
}  // namespace

float Transform::WorldRotation() const {
  float r = localRotation_;
  // Angles add up because all rotation is about z. The sum is not wrapped: 350 under a parent at
  // 20 gives 370.
  for (Transform* p = parent_; p; p = p->parent_) r += p->localRotation_;
  return r;
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (Transform* p = parent_; p; p = p->parent_) {
    s.x *= p->localScale_.x;
    s.y *= p->localScale_.y;
    s.z *= p->localScale_.z;
  }
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  // The order is scale, rotate, translate. With scale 2, rotation 90 and position (5, 0), the
  // point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  Vector2 v{local.x * localScale_.x, local.y * localScale_.y};
  v = Rotated(v, localRotation_);
  Vector3 p{v.x + localPosition_.x, v.y + localPosition_.y, local.z * localScale_.z + localPosition_.z};
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes TransformPoint in reverse, outermost ancestor first.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector2 v = Rotated(Vector2{p.x - localPosition_.x, p.y - localPosition_.y}, -localRotation_);
  // An axis scaled to zero cannot be inverted, so it yields 0 instead of infinity.
  auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; };
  return {div(v.x, localScale_.x), div(v.y, localScale_.y), div(p.z - localPosition_.z, localScale_.z)};
}

Vector2 Transform::TransformDirection(Vector2 local) const { return Rotated(local, WorldRotation()); }
Vector2 Transform::InverseTransformDirection(Vector2 world) const { return Rotated(world, -WorldRotation()); }

Vector2 Transform::TransformVector(Vector2 local) const {
  // Subtracting the transformed origin cancels every translation in the chain.
  Vector3 a = TransformPoint(Vector3{local.x, local.y, 0});
  Vector3 o = TransformPoint(Vector3{});
  return {a.x - o.x, a.y - o.y};
}

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vector3 p) { localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p; }

void Transform::SetRotation(float deg) { localRotation_ = parent_ ? deg - parent_->WorldRotation() : deg; }

void Transform::DetachFromParent() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_ || parent == this) return;
  if (parent && parent->IsChildOf(this)) return;  // would make a cycle
  // World values must be read before relinking, because they depend on the old parent chain.
  Vector3 wp = position();
  float wr = WorldRotation();
  Vector3 ws = lossyScale();
  DetachFromParent();
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Vector3 ps = parent_ ? parent_->lossyScale() : Vector3{1, 1, 1};
    // World scale 4 under a parent of scale 2 gives local 2; a zero parent scale leaves the world
    // value as the local one.
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
  }
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

Transform* Transform::Find(std::string_view name) const {
  for (Transform* c : children_)
    if (c->owner_->name() == name) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  // Removal comes first, so the index counts the remaining siblings: moving A to 1 in A, B, C
  // gives B, A, C. SetAsLastSibling passes the full count and relies on the clamp.
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

// A transform counts as a child of itself, and deeper descendants count too.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == other) return true;
  return false;
}

}  // namespace cw
