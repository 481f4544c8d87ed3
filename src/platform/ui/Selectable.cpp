/*
 * Turns pointer flags and interactability into a state, and the state into a tint that the target
 * graphic eases toward. The base pointer callbacks just set flags. Update works out the wanted
 * tint again on each call, so a change to the colours, the interactable flag or a canvas group
 * above needs no notification.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"

namespace cw {

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const {
  if (!interactable || !isActiveAndEnabled()) return false;
  // The walk starts at this object, so a group on it counts too. A group's own flag is tested
  // before ignoreParentGroups ends the walk.
  for (const Transform* t = transform(); t; t = t->parent()) {
    CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    if (!g->interactable) return false;
    if (g->ignoreParentGroups) break;
  }
  return true;
}

SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  // Pressed only while the pointer is still over it: sliding off shows the release won't click.
  if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::HandlesPointer(PointerEvent e) const {
  return e == PointerEvent::Enter || e == PointerEvent::Exit || e == PointerEvent::Down || e == PointerEvent::Up;
}

Color Selectable::TargetTint() const {
  Color c = colors.normalColor;
  switch (currentSelectionState()) {
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
    case SelectionState::Normal: break;
  }
  const float m = colors.colorMultiplier;
  return {Mathf::Clamp01(c.r * m), Mathf::Clamp01(c.g * m), Mathf::Clamp01(c.b * m), Mathf::Clamp01(c.a * m)};
}

void Selectable::SnapTint() {
  if (Graphic* g = targetGraphic.get()) g->SetTint(TargetTint());
}

void Selectable::OnEnable() { SnapTint(); }

void Selectable::OnDisable() {
  // Otherwise a press held while disabling could still read as pressed after enabling again.
  pointerInside_ = pointerDown_ = false;
  if (Graphic* g = targetGraphic.get()) g->SetTint(colors.normalColor);
}

void Selectable::Update() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  const Color to = TargetTint();
  const Color from = g->tint();
  if (from == to) return;
  // Written as a negation so that a NaN duration snaps as well as zero or less.
  if (!(colors.fadeDuration > 0)) {
    g->SetTint(to);
    return;
  }
  // Each channel moves at a rate that crosses the whole range in fadeDuration.
  const float step = Time::unscaledDeltaTime / colors.fadeDuration;
  // With fadeDuration 0.1 a frame of 0.02 s gives a step of 0.2: a channel going from 1 to 0.78
  // passes 0.8, then lands exactly on 0.78.
  auto move = [step](float a, float b) { return std::fabs(b - a) <= step ? b : a + (b > a ? step : -step); };
  g->SetTint({move(from.r, to.r), move(from.g, to.g), move(from.b, to.b), move(from.a, to.a)});
}

}  // namespace cw
