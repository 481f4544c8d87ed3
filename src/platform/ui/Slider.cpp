/*
 * Maps a pointer position along the control's own rectangle to a value, and the value back to
 * anchors for the fill and handle. Presses and drags go through FromPointer into Set, which
 * clamps, stores, redraws and then notifies.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace cw {

bool Slider::HandlesPointer(PointerEvent e) const {
  switch (e) {
    case PointerEvent::Down:
    case PointerEvent::InitializePotentialDrag:
    case PointerEvent::BeginDrag:
    case PointerEvent::Drag:
      return true;
    default:
      return Selectable::HandlesPointer(e);
  }
}

void Slider::OnPointerDown(PointerEventData& d) {
  Selectable::OnPointerDown(d);
  if (IsInteractable()) FromPointer(d.position);
}

void Slider::OnDrag(PointerEventData& d) {
  if (IsInteractable()) FromPointer(d.position);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::FromPointer(Vector2 screenPoint) {
  RectTransform* rt = GetComponent<RectTransform>();
  Vector2 local;
  if (!rt || !rt->ScreenPointToLocal(screenPoint, &local)) return;
  const Rect r = rt->rect();
  if (r.width <= 0) return;
  // With r.x = -100 and width 200, local.x = 50 gives 0.75. A pointer beyond the ends gives a
  // fraction outside 0..1, which Set clamps.
  const float f = (local.x - r.x) / r.width;
  Set(minValue + (maxValue - minValue) * f, true);
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  // Sorting the ends lets a reversed range work: minValue 10 and maxValue 0 clamp to 0..10.
  const float lo = std::fmin(minValue, maxValue), hi = std::fmax(minValue, maxValue);
  v = std::fmax(lo, std::fmin(hi, v));
  const bool changed = v != value_;
  value_ = v;
  // Redrawn even when the value is unchanged, since the range or the rectangles may have been set
  // since.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
  const float span = maxValue - minValue;
  const float f = span != 0 ? (value_ - minValue) / span : 0;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {f, 1};
    fill->sizeDelta = {0, 0};
    fill->anchoredPosition = {0, 0};
  }
  if (RectTransform* h = handleRect.get()) {
    h->anchorMin = {f, 0.5f};
    h->anchorMax = {f, 0.5f};
    h->anchoredPosition = {0, 0};
  }
}

}  // namespace cw
