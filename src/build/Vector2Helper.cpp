/*
 * Small helpers for depth, turning and facing; those that take a transform accept null, doing
 * nothing or returning 0.
 */
#include "build/Vector2Helper.h"

#include <cmath>

#include "platform/engine/Transform.h"

namespace cw {

void Vector2Helper::PositionZ(Transform* transform, float z) {
  if (!transform) return;
  Vector3 p = transform->position();
  p.z = z;
  transform->SetPosition(p);
}

Vector2 Vector2Helper::Rotate(Vector2 pos, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {pos.x * c - pos.y * s, pos.y * c + pos.x * s};
}

float Vector2Helper::Angle(const Transform* target) {
  if (!target) return 0;
  return target->eulerZ() * 0.017453292f;
}

void Vector2Helper::LookAt(Transform* from, const Transform* to, Vector3 axis) {
  if (!from || !to || axis.z == 0) return;
  const Vector3 d = to->position() - from->position();
  // A target straight above gives 90 degrees, or -90 when the axis points to negative z.
  const float deg = std::atan2(d.y, d.x) * 57.29578f;
  from->SetRotation(axis.z > 0 ? deg : -deg);
}

}  // namespace cw
