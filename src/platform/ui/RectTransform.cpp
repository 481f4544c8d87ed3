/*
 * Turns anchors, pivot, offset and size into a rectangle, and answers where it lies on screen.
 * ComputeLayout does the arithmetic for one parent rectangle; the screen queries ask
 * UILayout::Resolve for the object's node afresh instead of keeping a result. AdoptTransformMove
 * feeds Transform moves back into anchoredPosition, relying on the position recorded by
 * NoteWritten.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UILayout.h"

namespace cw {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With stretched anchors the pivot sits at the same fraction of the inset rectangle.
  sizeDelta = {-(left + right), -(bottom + top)};
  // Margins of 10 left and 30 right with a centred pivot give sizeDelta.x -40 and
  // anchoredPosition.x 5 - 15 = -10; in a parent spanning -100 to 100 ComputeLayout then yields
  // -90 to 70.
  anchoredPosition = {left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y};
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
  anchorMin = anchorMax = pivot = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

RectTransform::Layout RectTransform::ComputeLayout(const Rect& parentRect) const {
  return ComputeLayout(parentRect, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
}

RectTransform::Layout RectTransform::ComputeLayout(const Rect& pr, Vector2 aMin, Vector2 aMax, Vector2 pivot,
                                                   Vector2 anchoredPosition, Vector2 sizeDelta) {
  const Vector2 lo{pr.x + pr.width * aMin.x, pr.y + pr.height * aMin.y};
  const Vector2 hi{pr.x + pr.width * aMax.x, pr.y + pr.height * aMax.y};
  const Vector2 size = (hi - lo) + sizeDelta;
  Layout l;
  l.pivotPosition = Vector2{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y} + anchoredPosition;
  l.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  return l;
}

void RectTransform::AdoptTransformMove() {
  // Before the first layout write there is no baseline, so the Transform's position is not taken
  // as a move.
  if (!hasWritten_) return;
  const Vector3 lp = transform()->localPosition();
  const Vector2 d{lp.x - written_.x, lp.y - written_.y};
  if (d == Vector2{}) return;
  if (!std::isfinite(d.x) || !std::isfinite(d.y)) return;
  anchoredPosition += d;
  // Moves the baseline along, so a second call does not add the same move again.
  written_ = {lp.x, lp.y};
}

Rect RectTransform::rect() const { return UILayout::Resolve(gameObject()).rect; }

Affine2D RectTransform::localToScreen() const { return UILayout::Resolve(gameObject()).toScreen; }

std::array<Vector2, 4> RectTransform::GetWorldCorners() const {
  // Resolved once, so the four corners come from the same node.
  const UINode n = UILayout::Resolve(gameObject());
  const Rect& r = n.rect;
  return {n.toScreen.Apply({r.x, r.y}), n.toScreen.Apply({r.x, r.y + r.height}),
          n.toScreen.Apply({r.x + r.width, r.y + r.height}), n.toScreen.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::screenRect() const { return UILayout::Bounds(UILayout::Resolve(gameObject())); }

Vector2 RectTransform::screenCenter() const {
  const UINode n = UILayout::Resolve(gameObject());
  return n.toScreen.Apply(n.rect.center());
}

bool RectTransform::ScreenPointToLocal(Vector2 screenPoint, Vector2* local) const {
  Affine2D inv;
  if (!localToScreen().Invert(&inv)) return false;
  if (local) *local = inv.Apply(screenPoint);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocal(screenPoint, &local) && rect().Contains(local);
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  // Goes on past the first canvas found, so the last one kept is the outermost.
  for (const Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
  return found;
}

}  // namespace cw
