/*
 * Moves a content rectangle behind a viewport by drag, wheel or script, then lets it coast or
 * spring back. Each mover measures with ComputeBounds in view space, picks a delta and hands it to
 * MoveContent, which changes the content's anchoredPosition. OnBeginDrag records the start that
 * OnDrag works from, and OnDrag does nothing without it. LateUpdate samples the speed during a
 * drag, uses it afterwards, and reports changes from any of these sources.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace cw {

namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Min(const Rect& r, int axis) { return axis == 0 ? r.x : r.y; }
float Size(const Rect& r, int axis) { return axis == 0 ? r.width : r.height; }

// How far a drag past the edge shows: less and less of the overshoot, never more than the view.
float RubberDelta(float overStretching, float viewSize) {
  if (!(viewSize > 0)) return 0;
  // With a view of 200, an overshoot of 100 gives 100 * 0.55 / 200 = 0.275 and shows about 43; the
  // result keeps the sign of the overshoot.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual game-engine smooth damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  const float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step passed the target; it then lands exactly there with no speed left, so the
  // spring does not swing back.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

}  // namespace

bool ScrollRect::HandlesPointer(PointerEvent e) const {
  return e == PointerEvent::InitializePotentialDrag || e == PointerEvent::BeginDrag || e == PointerEvent::Drag ||
         e == PointerEvent::EndDrag || e == PointerEvent::Scroll;
}

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.get()) return v;
  return GetComponent<RectTransform>();
}

void ScrollRect::Start() {
  if (!clipViewport) return;
  if (RectTransform* v = viewRect(); v && !v->GetComponent<RectMask2D>()) v->gameObject()->AddComponent<RectMask2D>();
}

// Measures the content in the viewport's local space, as the axis-aligned box of its four
// transformed corners, so rotation and scale are taken in. valid is set only at the end, after
// both rectangles were found and the view could be inverted.
ScrollRect::Bounds ScrollRect::ComputeBounds() const {
  Bounds b;
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c) return b;
  const UINode vn = UILayout::Resolve(v->gameObject());
  const UINode cn = UILayout::Resolve(c->gameObject());
  Affine2D inv;
  if (!vn.toScreen.Invert(&inv)) return b;
  const Affine2D toView = inv * cn.toScreen;
  const Rect& r = cn.rect;
  const Vector2 corners[4] = {toView.Apply({r.x, r.y}), toView.Apply({r.x, r.y + r.height}),
                              toView.Apply({r.x + r.width, r.y + r.height}), toView.Apply({r.x + r.width, r.y})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vector2& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  b.view = vn.rect;
  b.content = {x0, y0, x1 - x0, y1 - y0};
  // Content smaller than the view is treated as view-sized, placed by its pivot.
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Size(b.view, axis) - Size(b.content, axis);
    if (excess <= 0) continue;
    // Together with excess / 2 this adds up to excess times pivot: view 100, content 60 and pivot
    // 0 leave the low edge in place, while pivot 1 lowers it by 40.
    const float shift = excess * (At(c->pivot, axis) - 0.5f);
    if (axis == 0) {
      b.content.x -= excess / 2 + shift;
      b.content.width = b.view.width;
    } else {
      b.content.y -= excess / 2 + shift;
      b.content.height = b.view.height;
    }
  }
  b.valid = true;
  return b;
}

void ScrollRect::MoveContent(Vector2 viewDelta) {
  RectTransform* v = viewRect();
  RectTransform* c = content.get();
  if (!v || !c || viewDelta == Vector2{}) return;
  // anchoredPosition is in the parent's space, so the move goes from view space to pixels and back
  // through the parent's inverse; with ApplyVector the origins play no part.
  const Vector2 screen = UILayout::Resolve(v->gameObject()).toScreen.ApplyVector(viewDelta);
  Vector2 local = screen;
  if (Transform* p = c->transform()->parent()) {
    Affine2D inv;
    if (!UILayout::Resolve(p->gameObject()).toScreen.Invert(&inv)) return;
    local = inv.ApplyVector(screen);
  }
  c->anchoredPosition += local;
}

// The correction that makes the content cover the view again after a move by delta. With the view
// from 0 to 100 and a content of 300 starting at -50, a delta of 80 puts its low edge at 30 and
// gives -30. ComputeBounds makes the content at least view-sized, so a gap opens at one end at
// most.
Vector2 ScrollRect::CalculateOffset(const Bounds& b, Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !b.valid) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? horizontal : vertical)) continue;
    const float lo = Min(b.content, axis) + At(delta, axis);
    const float hi = lo + Size(b.content, axis);
    const float minOffset = Min(b.view, axis) - lo;
    const float maxOffset = Min(b.view, axis) + Size(b.view, axis) - hi;
    if (minOffset < -0.001f)
      At(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      At(offset, axis) = maxOffset;
  }
  return offset;
}

float ScrollRect::Normalized(int axis) const {
  const Bounds b = ComputeBounds();
  if (!b.valid) return 0;
  const float hidden = Size(b.content, axis) - Size(b.view, axis);
  // Nothing to scroll, and hidden would be a near-zero divisor; the answer is then just one end or
  // the other.
  if (hidden <= 0.001f) return Min(b.view, axis) > Min(b.content, axis) + 0.001f ? 1.0f : 0.0f;
  return (Min(b.view, axis) - Min(b.content, axis)) / hidden;
}

float ScrollRect::horizontalNormalizedPosition() const { return Normalized(0); }
float ScrollRect::verticalNormalizedPosition() const { return Normalized(1); }

void ScrollRect::SetNormalized(int axis, float v) {
  if (!std::isfinite(v)) return;
  const Bounds b = ComputeBounds();
  if (!b.valid) return;
  const float hidden = Size(b.content, axis) - Size(b.view, axis);
  // A view from 0, 200 hidden and v 0.25 put the content's low edge at -50. v is not clamped here,
  // so values outside 0 to 1 go past an end.
  const float targetMin = Min(b.view, axis) - v * hidden;
  Vector2 delta;
  At(delta, axis) = targetMin - Min(b.content, axis);
  if (std::fabs(At(delta, axis)) > 0.001f) MoveContent(delta);
}

// A press stops coasting at once, before it is known whether a drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& d) {
  if (!isActiveAndEnabled() || !content) return;
  RectTransform* v = viewRect();
  // From the press: the content follows the finger from where it went down, also when the drag
  // is only recognised after a long way (a quick swipe within one frame).
  if (!v || !v->ScreenPointToLocal(d.pressPosition, &pointerStartLocal_)) return;
  const Bounds b = ComputeBounds();
  contentStartMin_ = {b.content.x, b.content.y};
  dragging_ = true;
  onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& d) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  RectTransform* v = viewRect();
  Vector2 local;
  if (!v || !v->ScreenPointToLocal(d.position, &local)) return;
  const Bounds b = ComputeBounds();
  if (!b.valid) return;
  // Worked out from the start of the drag rather than the last event, so errors do not add up:
  // start -50, finger 30 further, content now at -40 gives 20.
  Vector2 delta = contentStartMin_ + (local - pointerStartLocal_) - Vector2{b.content.x, b.content.y};
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  const Vector2 offset = CalculateOffset(b, delta);
  // Puts the content exactly at the edge; the elastic case below then gives back part of the
  // overshoot.
  delta += offset;
  if (movementType == MovementType::Elastic) {
    // Past the edge the content follows the finger less and less.
    if (offset.x != 0) delta.x -= RubberDelta(offset.x, b.view.width);
    if (offset.y != 0) delta.y -= RubberDelta(offset.y, b.view.height);
  }
  MoveContent(delta);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

void ScrollRect::OnScroll(PointerEventData& d) {
  if (!isActiveAndEnabled() || d.scrollDelta == 0) return;
  // Wheel away from the user shows what lies above (or, scrolling sideways only, to the right).
  Vector2 delta{0, -d.scrollDelta * scrollSensitivity};
  if (horizontal && !vertical) delta = {delta.y, 0};
  if (!horizontal) delta.x = 0;
  const Bounds b = ComputeBounds();
  // Corrected in the elastic mode as well, so the wheel does not pull past an end.
  if (movementType != MovementType::Unrestricted) delta += CalculateOffset(b, delta);
  MoveContent(delta);
}

void ScrollRect::LateUpdate() {
  const float dt = Time::unscaledDeltaTime;
  Bounds b = ComputeBounds();
  if (!b.valid) return;
  if (!dragging_ && dt > 0) {
    const Vector2 offset = CalculateOffset(b, {});
    if (!(offset == Vector2{}) || !(velocity_ == Vector2{})) {
      Vector2 move;
      for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) {
          At(velocity_, axis) = 0;
          continue;
        }
        float& vel = At(velocity_, axis);
        // The spring takes over from coasting while the content is out of bounds; current 0 and
        // target offset make its result the step itself.
        if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
          At(move, axis) = SmoothDamp(0, At(offset, axis), vel, elasticity, dt);
          if (std::fabs(vel) < 1) vel = 0;
        } else if (inertia) {
          // The rate is what remains after one second, so the slowing does not depend on frame
          // length: 0.25 over 0.5 seconds halves the speed.
          vel *= std::pow(decelerationRate, dt);
          if (std::fabs(vel) < 1) vel = 0;
          At(move, axis) = vel * dt;
        } else {
          vel = 0;
        }
      }
      if (movementType == MovementType::Clamped) {
        const Vector2 back = CalculateOffset(b, move);
        move += back;
        // Coasting into the end stops there.
        if (back.x != 0) velocity_.x = 0;
        if (back.y != 0) velocity_.y = 0;
      }
      MoveContent(move);
      b = ComputeBounds();
    }
  }
  const Vector2 now{b.content.x, b.content.y};
  if (dragging_ && inertia && dt > 0 && havePrev_) {
    const Vector2 v = (now - prevContentMin_) / dt;
    // Smooths the release speed: a 0.02 second frame takes in 20 percent of the new speed, and
    // from 0.1 seconds on it replaces the old.
    velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
  }
  // The first valid measurement only sets the baseline and reports nothing.
  const bool changed = havePrev_ && (std::fabs(now.x - prevContentMin_.x) > 0.001f ||
                                     std::fabs(now.y - prevContentMin_.y) > 0.001f);
  prevContentMin_ = now;
  havePrev_ = true;
  if (changed) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace cw
