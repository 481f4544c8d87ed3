/*
 * Moves the pivot by the pointer's step since the last frame, so it keeps its offset from the
 * finger instead of jumping under it.
 */
#include "build/MovePivotPoint.h"

#include "build/Listener.h"
#include "build/MoveState.h"

namespace cw {

void MovePivotPoint::OnStart() {
  // Taken without the pan that DragPosition adds, as the pan is expected to start at zero; a
  // leftover would shift the pivot on the first update.
  lastInputPosition = MoveState::InputPosition();
  gameObject()->SendMessage("SelectedView");
}

void MovePivotPoint::OnUpdate() {
  const Vector2 p = MoveState::DragPosition();
  const Vector2 d = p - lastInputPosition;
  lastInputPosition = p;
  SceneObject* pivot = pivotPoint.get();
  if (!pivot) return;
  Transform* t = pivot->transform();
  const Vector3 at = t->position();
  t->SetPosition({at.x + d.x, at.y + d.y, at.z});
}

StateFunctions MovePivotPoint::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &MovePivotPoint::OnStart));
  s.onStop.AddListener(Listener(this, &MovePivotPoint::OnStop));
  s.onUpdate.AddListener(Listener(this, &MovePivotPoint::OnUpdate));
  return s;
}

}  // namespace cw
