/*
 * Resizes a wheel from a dragged handle, keeping it round and bringing its frame and mass in line
 * with the new size. OnStart fixes the growth direction and the first finger position in the
 * body's own axes; OnUpdate turns each later position the same way and passes the difference to
 * Scale. With snapping on, freeScale holds the unrounded scale between frames. UpdateView and
 * UpdateMass read the body's scale, so they run after it is set.
 */
#include "build/ScaleCircleState.h"

#include <cmath>

#include "build/BuildScaleIcon.h"
#include "build/HandleView.h"
#include "build/Listener.h"
#include "build/MainIcon.h"
#include "build/MoveState.h"
#include "build/Snapping.h"
#include "build/Vector2Helper.h"
#include "mechanisms/ConnectionManager.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void ScaleCircleState::Awake() {
  cornersIcon = GetComponent<BuildScaleIcon>();
  // Body() reads mainIcon, so this must be set before the body is looked up below.
  mainIcon = GetComponent<MainIcon>();
  if (Transform* body = Body()) rigidBody = body->gameObject()->GetComponent<Rigidbody2D>();
  UpdateView();
}

Transform* ScaleCircleState::Body() const {
  if (MainIcon* mi = mainIcon.get())
    if (SpriteRenderer* sr = mi->icon.get()) return sr->transform();
  return nullptr;
}

Vector2 ScaleCircleState::GetPositionByRotate(Vector2 inputPos) const {
  return Vector2Helper::Rotate(inputPos, -Vector2Helper::Angle(Body()));
}

// Turns the opposite way to GetPositionByRotate, from local to world axes, and uses the root's
// angle instead of the body's.
Vector2 ScaleCircleState::ByRotate(Vector2 inputPos) const {
  return Vector2Helper::Rotate(inputPos, Vector2Helper::Angle(transform()));
}

// The signs make an outward movement positive. For a finger left of the centre x is -1, so a local
// movement of -0.2 counts as 0.2 of growth. A coordinate of exactly 0 counts as positive.
Vector2 ScaleCircleState::CornerCorrection(Vector2 position) const {
  const Transform* body = Body();
  const Vector2 c = body ? Vector2(body->position()) : Vector2(transform()->position());
  const Vector2 local = GetPositionByRotate(position - c);
  return {local.x < 0 ? -1.0f : 1.0f, local.y < 0 ? -1.0f : 1.0f};
}

void ScaleCircleState::OnStart() {
  const Vector2 input = MoveState::InputPosition();
  if (Transform* body = Body()) freeScale = body->localScale().x;
  // The absolute position turned: later differences are local movements.
  lastInputPosition = GetPositionByRotate(input);
  rigidBody.reset();
  if (Transform* body = Body()) rigidBody = body->gameObject()->GetComponent<Rigidbody2D>();
  // Fixed for the whole drag, so a finger that crosses the centre goes on shrinking the wheel.
  correction = CornerCorrection(input);
  UpdateView();
  UpdateMass();
  // The wheel's connectors let go until the touch ends.
  ConnectionManager::DisableConnectionts(gameObject());
  gameObject()->SendMessage("ScaleView");
}

void ScaleCircleState::OnUpdate() {
  const Vector2 p = GetPositionByRotate(MoveState::DragPosition());
  const Vector2 d = p - lastInputPosition;
  lastInputPosition = p;
  Transform* body = Body();
  if (!body || !Snapping::active()) {
    Scale(d);
    if (body) freeScale = body->localScale().x;
    return;
  }
  // The scale gathers unsnapped; the wheel shows the nearest diameter on the size step.
  if (freeScale <= 0) freeScale = body->localScale().x;
  // Scale starts from the body's current scale, so the unrounded value is put back first.
  // Otherwise movements too small to reach the next step would be lost every frame.
  body->SetLocalScale({freeScale, freeScale, 1});
  Scale(d);
  freeScale = body->localScale().x;
  const SpriteRenderer* sprite = body->gameObject()->GetComponent<SpriteRenderer>();
  const float unit = sprite && sprite->size.x > 0 ? sprite->size.x : 1;  // diameter at scale 1
  // The diameter is snapped, not the scale. With a sprite 2 wide, a free scale of 1.3 and a step
  // of 0.5, the diameter 2.6 becomes 2.5 and the scale 1.25. The minimum is applied last, so the
  // smallest wheel may lie off the step.
  const float s = std::max(minScaleSize, Snapping::Snap(freeScale * unit, Snapping::size) / unit);
  body->SetLocalScale({s, s, 1});
  // Scale has already placed the frame and set the mass for the unrounded size; both are redone
  // for the size shown.
  UpdateView();
  UpdateMass();
  Snapping::Used();
}

void ScaleCircleState::OnStop() { gameObject()->SendMessage("SelectedView"); }

void ScaleCircleState::Scale(Vector2 position) {
  Transform* body = Body();
  if (!body) return;
  const float S = body->localScale().x;
  const float dx = position.x * correction.x / kTravelPerScale;
  const float dy = position.y * correction.y / kTravelPerScale;
  // From a scale of 1, dx = 0.3 and dy = -0.1 give 1.3 on both axes. When the two are equally
  // large, y decides.
  Vector2 n{std::max(S + dx, minScaleSize), std::max(S + dy, minScaleSize)};
  // The larger movement decides; the wheel stays round.
  if (std::fabs(dx) > std::fabs(dy))
    n.y = n.x;
  else
    n.x = n.y;
  body->SetLocalScale({n.x, n.y, 1});
  UpdateView();
  UpdateMass();
}

void ScaleCircleState::UpdateView() {
  Transform* body = Body();
  BuildScaleIcon* f = cornersIcon.get();
  if (!body || !f) return;
  const float L = kFrameHalf * body->localScale().x;
  const Vector3 P = body->position();
  auto at = [&](float x, float y) {
    const Vector2 o = ByRotate({x, y});
    return Vector3{P.x + o.x, P.y + o.y, P.z};
  };
  // Each side is shortened by half a cornerSize at both ends, leaving room for the corner handles.
  const float length = 2 * L - cornerSize;
  HandleView::Place(f->leftDown, at(-L, -L));
  HandleView::Place(f->leftUp, at(-L, L));
  HandleView::Place(f->rightUp, at(L, L));
  HandleView::Place(f->rightDown, at(L, -L));
  HandleView::Place(f->lineDown, at(0, -L), length);
  HandleView::Place(f->lineUp, at(0, L), length);
  HandleView::Place(f->lineRight, at(L, 0), length);
  HandleView::Place(f->lineLeft, at(-L, 0), length);
}

void ScaleCircleState::UpdateMass() {
  Rigidbody2D* rb = rigidBody.get();
  Transform* body = Body();
  if (!rb || !body) return;
  // The scale is taken as the diameter and the mass grows with the area: scale 2 gives r = 1 and a
  // mass of about 3.58, scale 4 four times that.
  const float r = body->localScale().x * 0.5f;
  rb->SetMass(r * (r * 3.1415927f) * 1.14f);
}

StateFunctions ScaleCircleState::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &ScaleCircleState::OnStart));
  s.onStop.AddListener(Listener(this, &ScaleCircleState::OnStop));
  s.onUpdate.AddListener(Listener(this, &ScaleCircleState::OnUpdate));
  return s;
}

}  // namespace cw
