/*
 * Passes each view message from the group's root down to its rectangles and circles, then fades
 * the group's own icon. Moving, rotating, scaling and selecting all reach the members as MoveView,
 * so they look the same in all four.
 */
#include "build/ComplexView.h"

#include "build/BuildObject.h"
#include "build/ColorSheme.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

ComplexView::ComplexView() {
  Answer("MoveView", &ComplexView::MoveView);
  Answer("RotateView", &ComplexView::RotateView);
  Answer("ScaleView", &ComplexView::ScaleView);
  Answer("SelectedView", &ComplexView::SelectedView);
  Answer("UnselectedView", &ComplexView::UnselectedView);
}

int ComplexView::ByLayer() const { return ColorSheme::ByLayer(gameObject()); }

void ComplexView::UpdateChildView(const std::string& state) {
  // Rebuilt on each message, so the list follows members attached or released since the last one.
  // The Refs let the loop skip an object that goes while an earlier one handles the message.
  childObjects.clear();
  for (BuildObject* b : gameObject()->GetComponentsInChildren<BuildObject>()) childObjects.emplace_back(b);
  for (const Ref<BuildObject>& b : childObjects)
    if (b && (b->type == BuildObjectType::rectangle || b->type == BuildObjectType::circle))
      b->gameObject()->SendMessage(state);
}

void ComplexView::TweenIcon(bool selected) {
  SpriteRenderer* sprite = icon.get();
  if (!sprite) return;
  const ColorSheme& scheme = ColorSheme::Current();
  const auto i = static_cast<size_t>(ByLayer());
  // With the game's colours and index 1, selecting fades to the darker amber at alpha 0.45, and
  // unselecting to grey at 0.35.
  const Color to = selected ? scheme.selectedMainIcon[i] : scheme.visibleMainIcon[i];
  Ref<SpriteRenderer> sr = sprite;
  scene()->tweens().Col(sprite, sprite->color, to, duration, [sr](Color c) {
    if (sr) sr->color = c;
  });
}

void ComplexView::MoveView() {
  UpdateChildView("MoveView");
  TweenIcon(true);
}
void ComplexView::RotateView() { MoveView(); }
void ComplexView::ScaleView() { MoveView(); }
void ComplexView::SelectedView() { MoveView(); }

void ComplexView::UnselectedView() {
  UpdateChildView("UnselectedView");
  TweenIcon(false);
}

}  // namespace cw
