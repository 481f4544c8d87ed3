#include "build/RotateState.h"

#include <cmath>
#include <vector>

#include "build/Listener.h"
#include "build/MainIcon.h"
#include "build/MovePivotPoint.h"
#include "build/MoveState.h"
#include "build/Snapping.h"
#include "build/Vector2Helper.h"
#include "build/PlayMode.h"
#include "mechanisms/ConnectionManager.h"
#include "mechanisms/Joint.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void RotateState::OnStart() {
  // Without a MovePivotPoint on the root, pivotPoint keeps the value it already had.
  if (MovePivotPoint* pivot = GetComponent<MovePivotPoint>()) pivotPoint = pivot->pivotPoint;
  mainBody.reset();
  if (MainIcon* mi = GetComponent<MainIcon>())
    if (mi->icon) mainBody = mi->icon->gameObject();
  lastInputPosition = MoveState::InputPosition();
  freeAngle = transform()->eulerZ();
  gameObject()->SendMessage("RotateView");
}

void RotateState::OnUpdate() {
  const Vector2 p = MoveState::DragPosition();
  const Vector2 diff = p - lastInputPosition;
  lastInputPosition = p;
  Rotate(diff, p);
}

void RotateState::OnStop() { gameObject()->SendMessage("SelectedView"); }

// The signs follow the anticlockwise direction in each quadrant. Up and to the right of the
// centre, that direction is left and up, hence (-1, 1).
Vector2 RotateState::CornerCorrection(Vector2 position, Vector2 rotationPoint) {
  const Vector2 d = position - rotationPoint;
  if (d.x > 0 && d.y > 0) return {-1, 1};
  if (d.x < 0 && d.y > 0) return {-1, -1};
  if (d.x < 0 && d.y < 0) return {1, -1};
  if (d.x > 0 && d.y < 0) return {1, 1};
  return {0, 0};
}

Vector3 RotateState::Centre() const {
  // A part hanging on one connector turns about it (outside group mode).
  const PlayMode* gc = PlayMode::instance();
  if (!(gc && gc->isGroupMode)) {
    const std::vector<Joint*> joined = ConnectionManager::GetConnections(gameObject());
    if (joined.size() == 1) return joined.front()->transform()->position();
  }
  if (const SceneObject* pivot = pivotPoint.get()) return pivot->transform()->position();
  if (const SceneObject* body = mainBody.get()) return body->transform()->position();
  return transform()->position();
}

void RotateState::Rotate(Vector2 diff, Vector2 position) {
  const Vector3 centre = Centre();
  const Vector2 c{centre.x, centre.y};
  const Vector2 k = CornerCorrection(position, c);
  const SceneObject* body = mainBody.get();
  const Vector2 bodyAt = body ? Vector2(body->transform()->position()) : c;
  const float distance = Vector2::Distance(position, bodyAt);
  // A finger on the body's centre gives no direction: no turn rather than an endless one.
  if (distance < 1e-4f) return;
  float angle = (diff.x * k.x + diff.y * k.y) * (1 / distance) * kDegreesPerUnit;
  Transform* t = transform();
  if (Snapping::active()) {
    // The turn gathers unsnapped; the root shows the nearest step.
    freeAngle += angle;
    angle = std::remainder(Snapping::Snap(freeAngle, Snapping::angle) - t->eulerZ(), 360.0f);
    Snapping::Used();
  } else {
    freeAngle = t->eulerZ() + angle;
  }
  if (angle == 0) return;

  // About the centre: the root's position turns with it, so the centre stays fixed.
  const Vector3 at = t->position();
  const Vector2 off = Vector2Helper::Rotate(Vector2{at.x - c.x, at.y - c.y}, angle * kDeg2Rad);
  t->SetPosition({c.x + off.x, c.y + off.y, at.z});
  // Kept in [0, 360) as the part's text holds it: a run of the turned part then starts as its
  // replay, built from that text, does.
  t->SetRotation(Mathf::Repeat360(t->eulerZ() + angle));
}

StateFunctions RotateState::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &RotateState::OnStart));
  s.onStop.AddListener(Listener(this, &RotateState::OnStop));
  s.onUpdate.AddListener(Listener(this, &RotateState::OnUpdate));
  return s;
}

}  // namespace cw
