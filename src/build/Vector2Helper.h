#pragma once
// 2D turns and angle reads shared by the manipulations, chains and regions. Angles in radians
// unless a name says otherwise.
#include "platform/engine/Math.h"

namespace cw {

class Transform;

class Vector2Helper {
 public:
  /// Sets the z of the transform's world position; x and y stay.
  static void PositionZ(Transform* transform, float z);
  /// `pos` turned anticlockwise by `angle`.
  static Vector2 Rotate(Vector2 pos, float angle);
  /// The target's world z rotation ([0, 360) degrees as the engine reads it) in radians.
  static float Angle(const Transform* target);
  /// Turns `from` to face `to` along its x axis, about `axis` (only the sign of its z counts:
  /// the engine turns about z only; an axis without z leaves the rotation).
  static void LookAt(Transform* from, const Transform* to, Vector3 axis);
};

}  // namespace cw
