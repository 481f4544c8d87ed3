#pragma once
// Position, z rotation and scale in a parent hierarchy.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace cw {

class SceneObject;

class Transform {
 public:
  explicit Transform(SceneObject* owner) : owner_(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  SceneObject* gameObject() const { return owner_; }

  // Local placement, relative to the parent.
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  /// Local z rotation in degrees, as set (not normalized).
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float deg) { localRotation_ = deg; }
  /// Local rotation read as an Euler angle in [0, 360).
  float localEulerZ() const { return Mathf::Repeat360(localRotation_); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  // World placement.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  /// World z rotation as an Euler angle in [0, 360).
  float eulerZ() const { return Mathf::Repeat360(WorldRotation()); }
  void SetRotation(float deg);
  /// Product of the scales up the hierarchy.
  Vector3 lossyScale() const;

  void Translate(Vector3 d) { SetPosition(position() + d); }
  void Rotate(float deg) { localRotation_ += deg; }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  /// Direction turned by the world rotation only.
  Vector2 TransformDirection(Vector2 local) const;
  Vector2 InverseTransformDirection(Vector2 world) const;
  /// Vector turned and scaled, without translation.
  Vector2 TransformVector(Vector2 local) const;
  Vector2 right() const { return TransformDirection({1, 0}); }
  Vector2 up() const { return TransformDirection({0, 1}); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world placement is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  /// Direct child by object name, or null.
  Transform* Find(std::string_view name) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }
  bool IsChildOf(const Transform* other) const;

 private:
  friend class SceneObject;
  friend class Scene;
  float WorldRotation() const;
  void DetachFromParent();

  SceneObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_{};
  float localRotation_ = 0;
  Vector3 localScale_{1, 1, 1};
};

}  // namespace cw
