/*
 * Turns pointer movement into a new sprite size and a centre shift, both worked out in the body's
 * own axes. Starting a drag picks the body, the corner signs and the reference points; each update
 * measures movement from those points, passes it to Scale and then renews them. Scale applies the
 * limits, writes position and size, and has the handles, collider and mass rebuilt from the
 * sprite. The sprite's size is the shared state everything else is derived from, so a start must
 * come before updates.
 */
#include "build/ScaleRectangleState.h"

#include <algorithm>

#include "build/BuildRotateIcon.h"
#include "build/BuildScaleIcon.h"
#include "build/HandleView.h"
#include "build/Listener.h"
#include "build/MainIcon.h"
#include "build/MoveState.h"
#include "build/ObjectBuilder.h"
#include "build/Snapping.h"
#include "build/Vector2Helper.h"
#include "mechanisms/ConnectionManager.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void ScaleRectangleState::Awake() {
  rotateIcon = GetComponent<BuildRotateIcon>();
  cornersIcon = GetComponent<BuildScaleIcon>();
  mainIcon = GetComponent<MainIcon>();
  // Needs mainIcon from the line above, and UpdateView in turn needs the sprite taken here.
  TakeBody();
  UpdateView();
}

Transform* ScaleRectangleState::Body() const {
  if (SpriteRenderer* sr = spriteRenderer.get()) return sr->transform();
  return nullptr;
}

void ScaleRectangleState::TakeBody() {
  // Cleared first, so a missing icon leaves both empty instead of pointing at the previous body.
  spriteRenderer.reset();
  rigidBody.reset();
  if (MainIcon* mi = mainIcon.get())
    if (SpriteRenderer* sr = mi->icon.get()) {
      spriteRenderer = sr;
      rigidBody = sr->GetComponent<Rigidbody2D>();
    }
}

Vector3 ScaleRectangleState::Rotate(Vector3 inputPos) const {
  const Vector2 r = Rotate(Vector2{inputPos.x, inputPos.y});
  return {r.x, r.y, inputPos.z};
}

Vector2 ScaleRectangleState::Rotate(Vector2 inputPos) const {
  return Vector2Helper::Rotate(inputPos, Vector2Helper::Angle(Body()));
}

// On a body turned by 90 degrees, a world offset of (0, 1) becomes (1, 0).
Vector2 ScaleRectangleState::RotateBack(Vector2 inputPos) const {
  return Vector2Helper::Rotate(inputPos, -Vector2Helper::Angle(Body()));
}

Vector2 ScaleRectangleState::CornerCorrection(Vector2 position) const {
  const Transform* body = Body();
  const Vector2 c = body ? Vector2(body->position()) : Vector2(transform()->position());
  const Vector2 local = RotateBack(position - c);
  // An offset of exactly zero counts as positive, so neither sign is ever 0 and no axis is locked.
  return {local.x < 0 ? -1.0f : 1.0f, local.y < 0 ? -1.0f : 1.0f};
}

void ScaleRectangleState::OnStart() {
  TakeBody();
  Transform* body = Body();
  const Vector2 input = MoveState::InputPosition();
  if (body) {
    const Vector2 c = body->position();
    lastInputPositionRaw = input;
    lastInputRotatePosition = c + RotateBack(input - c);
    correction = CornerCorrection(input);
  }
  // Drops whatever unsnapped remainder the previous drag left behind.
  if (SpriteRenderer* sr = spriteRenderer.get()) freeSize = sr->size;
  UpdateView();
  UpdateMass();
  // The block's connectors let go until the touch ends.
  ConnectionManager::DisableConnectionts(gameObject());
  gameObject()->SendMessage("ScaleView");
}

void ScaleRectangleState::OnUpdate() {
  Transform* body = Body();
  if (!body) return;
  const Vector2 p = MoveState::DragPosition();
  const Vector2 raw = p - lastInputPositionRaw;
  lastInputPositionRaw = p;
  const Vector2 c = body->position();
  // The pointer is turned back about the current centre, the same centre the stored point was
  // turned about, so their difference is pure finger movement.
  const Vector2 q = c + RotateBack(p - c);
  const Vector2 a = q - lastInputRotatePosition;
  SpriteRenderer* sr = spriteRenderer.get();
  if (sr && Snapping::active()) {
    // The size gathers unsnapped; the block takes the nearest step, its opposite corner fixed.
    if (freeSize.x <= 0 || freeSize.y <= 0) freeSize = sr->size;
    freeSize += Vector2{a.x * correction.x, a.y * correction.y};
    // With a step of 0.25, a free size of 1.1 gives 1.0 and 1.15 gives 1.25. A free size of 0.1
    // would snap to 0, so the minimum is applied after snapping.
    const Vector2 target{std::max(minScaleSize, Snapping::Snap(freeSize.x, Snapping::size)),
                         std::max(minScaleSize, Snapping::Snap(freeSize.y, Snapping::size))};
    // Signed by the corner because Scale multiplies by the same sign again: growing by 0.25 on the
    // left passes -0.25 and widens by 0.25.
    const Vector2 local{(target.x - sr->size.x) * correction.x, (target.y - sr->size.y) * correction.y};
    const Vector2 shift = Rotate(local * 0.5f);
    Scale(local, Vector3{shift.x, shift.y, 0});
    Snapping::Used();
  } else {
    // Half the pointer's world movement goes to the centre, which holds the opposite corner while
    // the size takes the full movement.
    Scale(a, Vector3{raw.x * 0.5f, raw.y * 0.5f, 0});
    // Keeps the free size current, so snapping switched on in mid-drag continues from the drawn
    // size.
    if (sr) freeSize = sr->size;
  }
  // Read again because Scale has moved the body. On a turned body the old centre would make that
  // shift look like finger movement in the next frame.
  const Vector2 c2 = body->position();
  lastInputRotatePosition = c2 + RotateBack(p - c2);
}

void ScaleRectangleState::OnStop() { gameObject()->SendMessage("SelectedView"); }

void ScaleRectangleState::Scale(Vector2 position, Vector3 fixCenterShift) {
  SpriteRenderer* sr = spriteRenderer.get();
  Transform* body = Body();
  if (!sr || !body) return;
  const float w = sr->size.x, h = sr->size.y;
  Vector2 n{position.x * correction.x + w, position.y * correction.y + h};
  Vector2 shift{fixCenterShift.x, fixCenterShift.y};
  // A clamped axis moves the centre by half of the real size change only, so the opposite edge
  // stays where it was.
  if (n.x < minScaleSize) {
    n.x = minScaleSize;
    // Only the clamped axis is replaced; the other keeps its share of the shift.
    Vector2 local = RotateBack(shift);
    // For w = 1 and a minimum of 0.1, the right side moves the centre by -0.45, leaving the left
    // edge at -0.5.
    local.x = correction.x > 0 ? (n.x - w) * 0.5f : (w - n.x) * 0.5f;
    shift = Rotate(local);
  }
  if (n.y < minScaleSize) {
    n.y = minScaleSize;
    Vector2 local = RotateBack(shift);
    local.y = correction.y > 0 ? (n.y - h) * 0.5f : (h - n.y) * 0.5f;
    shift = Rotate(local);
  }
  // The level's longest block caps both sides the same way.
  const ObjectBuilder* builder = ObjectBuilder::instance();
  const float most = builder ? builder->longestBlock : 0;
  // Zero, also used when there is no builder, means no cap. Tested after the minimum, so the cap
  // wins if the two conflict.
  if (most > 0 && n.x > most) {
    n.x = most;
    Vector2 local = RotateBack(shift);
    local.x = correction.x > 0 ? (n.x - w) * 0.5f : (w - n.x) * 0.5f;
    shift = Rotate(local);
  }
  if (most > 0 && n.y > most) {
    n.y = most;
    Vector2 local = RotateBack(shift);
    local.y = correction.y > 0 ? (n.y - h) * 0.5f : (h - n.y) * 0.5f;
    shift = Rotate(local);
  }
  const Vector3 at = body->position();
  body->SetPosition({at.x + shift.x, at.y + shift.y, at.z});
  sr->size = n;
  // Must follow both writes, since the handles are placed from the new position and size.
  UpdateView();
  UpdateMass();
}

void ScaleRectangleState::UpdateView() {
  SpriteRenderer* sr = spriteRenderer.get();
  Transform* body = Body();
  if (!sr || !body) return;
  const Vector3 P = body->position();
  const float w = sr->size.x, h = sr->size.y;
  const float s = cornerIcoShift, r = rotateIcoShift;
  auto at = [&](float x, float y) { return P + Rotate(Vector3{x, y, 0}); };
  if (BuildScaleIcon* f = cornersIcon.get()) {
    HandleView::Place(f->leftDown, at(-w / 2 - s, -h / 2 - s));
    HandleView::Place(f->leftUp, at(-w / 2 - s, h / 2 + s));
    HandleView::Place(f->rightUp, at(w / 2 + s, h / 2 + s));
    HandleView::Place(f->rightDown, at(w / 2 + s, -h / 2 - s));
    HandleView::Place(f->lineDown, at(0, -h / 2 - s), w);
    HandleView::Place(f->lineUp, at(0, h / 2 + s), w);
    HandleView::Place(f->lineRight, at(w / 2 + s, 0), h);
    HandleView::Place(f->lineLeft, at(-w / 2 - s, 0), h);
  }
  if (BuildRotateIcon* ri = rotateIcon.get()) {
    // With w = 2 and the default gaps, the icon sits 3.5 from the centre and the stalk's middle at
    // 2.5.
    HandleView::Place(ri->icon, at(w / 2 + s + r, 0));
    HandleView::Place(ri->line, at(w / 2 + s + r / 2, 0), r);
  }
  if (auto* box = sr->GetComponent<BoxCollider2D>()) box->SetSize({w, h});
}

void ScaleRectangleState::UpdateMass() {
  SpriteRenderer* sr = spriteRenderer.get();
  Rigidbody2D* rb = rigidBody.get();
  if (!rb || !sr) return;
  rb->SetMass(sr->size.x * sr->size.y * kDensity);
}

StateFunctions ScaleRectangleState::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &ScaleRectangleState::OnStart));
  s.onStop.AddListener(Listener(this, &ScaleRectangleState::OnStop));
  s.onUpdate.AddListener(Listener(this, &ScaleRectangleState::OnUpdate));
  return s;
}

}  // namespace cw
