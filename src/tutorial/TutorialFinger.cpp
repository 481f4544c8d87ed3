#include "tutorial/TutorialFinger.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void TutorialFinger::PlaceOn(const RectTransform* target, bool keepRotation) {
  target_ = const_cast<RectTransform*>(target);
  MoveTo(target);
  if (target && !keepRotation) transform()->SetLocalRotation(target->transform()->eulerZ());
}

void TutorialFinger::LateUpdate() {
  if (const RectTransform* t = target_.get()) MoveTo(t);
}

void TutorialFinger::MoveTo(const RectTransform* target) {
  RectTransform* own = rectTransform();
  if (!own || !target) return;
  const Transform* parent = transform()->parent();
  const RectTransform* parentRt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  Vector2 local;
  if (!parentRt || !parentRt->ScreenPointToLocal(target->screenCenter(), &local)) return;
  // Point anchors at the parent's centre: the anchored position is then the point in its space.
  const Rect pr = parentRt->rect();
  own->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  own->anchoredPosition = {local.x - (pr.x + pr.width / 2), local.y - (pr.y + pr.height / 2)};
}

void TutorialFinger::Draw(const GraphicDraw& d) {
  const float t = float(Time::unscaledTime);
  const float rad = d.rotation * 3.1415927f / 180;
  // The tip is the pivot; the drawn hand hangs below it along the finger's own axis.
  const Vector2 down{std::sin(rad), -std::cos(rad)};
  Vector2 tip = d.center + Vector2{down.x * -d.size.y / 2, down.y * -d.size.y / 2};
  if (dragToWorld && Camera::main()) {
    const Vector3 end = Camera::main()->WorldToScreenPoint({dragTarget.x, dragTarget.y, 0});
    const float phase = std::fmod(t, dragTime + 0.6f) / dragTime;
    const float k = phase >= 1 ? 1 : phase * phase * (3 - 2 * phase);
    tip = {tip.x + (end.x - tip.x) * k, tip.y + (end.y - tip.y) * k};
  } else {
    // A nod towards the target: back and forth along the finger, a few pixels.
    const float nod = (0.5f + 0.5f * std::sin(t * 6)) * d.size.y * 0.12f;
    tip = {tip.x + down.x * nod, tip.y + down.y * nod};
  }
  const Vector2 centre{tip.x + down.x * d.size.y / 2, tip.y + down.y * d.size.y / 2};
  // A soft shadow first, so the white hand reads on light and dark alike.
  Graphics::DrawShape(SpriteShape::Finger, {centre.x + 4, centre.y - 5}, d.size, d.rotation, Color(0, 0, 0, 0.3f),
                      false, 0);
  Graphics::DrawShape(SpriteShape::Finger, centre, d.size, d.rotation, DrawColor(1), false, 2);
}

}  // namespace cw
