/*
 * Turns the overflow of a scroll view into two arrow signs and fixed-size scroll steps. Hidden
 * measures the overflow, and both ScrollStep and LateUpdate use it to convert canvas units into
 * the view's 0 to 1 position.
 */
#include "ui/StripScrollArrows.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

namespace cw {

float StripScrollArrows::Hidden() const {
  const ScrollRect* s = scroll.get();
  if (!s || !s->content || !s->viewport) return 0;
  return std::max(0.0f, s->content->rect().height - s->viewport->rect().height);
}

void StripScrollArrows::ScrollStep(bool towardsTop) {
  ScrollRect* s = scroll.get();
  const float hidden = Hidden();
  if (!s || hidden < 1) return;
  s->StopMovement();
  // With 200 units hidden and a step of 80, the position moves by 0.4; the check above keeps this
  // division away from zero.
  const float d = step / hidden;
  const float at = s->verticalNormalizedPosition();  // 1 shows the first tool
  s->SetVerticalNormalizedPosition(std::clamp(towardsTop ? at + d : at - d, 0.0f, 1.0f));
}

void StripScrollArrows::LateUpdate() {
  const ScrollRect* s = scroll.get();
  const float hidden = Hidden();
  const float at = s ? s->verticalNormalizedPosition() : 1;
  // A pixel's worth of slack: a strip held at its end shows no sign for that end.
  const float slack = hidden > 0 ? 1 / hidden : 1;
  const bool showUp = hidden >= 1 && at < 1 - slack;
  const bool showDown = hidden >= 1 && at > slack;
  // SetActive is called only when the state changes, not on every frame.
  if (SceneObject* o = up.get(); o && o->activeSelf() != showUp) o->SetActive(showUp);
  if (SceneObject* o = down.get(); o && o->activeSelf() != showDown) o->SetActive(showDown);
}

}  // namespace cw
