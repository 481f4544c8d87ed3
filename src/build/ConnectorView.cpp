/*
 * Each view message ends in one Show call that sets colour, sorting order and marker together, so
 * nothing of the previous view lingers. The plate takes no message: it is polled from the joint
 * every frame.
 */
#include "build/ConnectorView.h"

#include "build/BackPanel.h"
#include "build/ColorSheme.h"
#include "mechanisms/Joint.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

ConnectorView::ConnectorView() {
  Answer("MoveView", &ConnectorView::MoveView);
  Answer("SelectedView", &ConnectorView::SelectedView);
  Answer("UnselectedView", &ConnectorView::UnselectedView);
  Answer("ErrorView", &ConnectorView::ErrorView);
}

void ConnectorView::Awake() {
  if (!mainIcon) return;
  // Must be read before the first view message: after ErrorView the error colour would be kept as
  // the normal one.
  normalColor = mainIcon->color;
  normalOrder = mainIcon->sortingOrder;
}

bool ConnectorView::IsJoined() const {
  const Joint* j = GetComponent<Joint>();
  return j && j->IsConnected();
}

bool ConnectorView::HoldsToBackground() const {
  const Joint* j = GetComponent<Joint>();
  if (!j || !j->IsConnected()) return false;
  // The panel may be at either end of the joint, so both are tested; a null end is skipped.
  for (const SceneObject* body : {j->connectedFrom.get(), j->connectedTo.get()})
    if (body && body->GetComponent<BackPanel>()) return true;
  return false;
}

void ConnectorView::LateUpdate() {
  SpriteRenderer* mark = backgroundMark.get();
  if (!mark) return;
  const bool show = HoldsToBackground();
  // Touches the renderer only when the answer changes.
  if (mark->enabled() != show) mark->SetEnabled(show);
}

void ConnectorView::Show(Color c, int order, bool marker) {
  if (mainIcon) {
    mainIcon->color = c;
    mainIcon->sortingOrder = order;
  }
  if (selectedAria) selectedAria->SetEnabled(marker);
}

void ConnectorView::MoveView() { Show(normalColor, moveOrder, true); }
void ConnectorView::SelectedView() { Show(normalColor, normalOrder, !IsJoined()); }
void ConnectorView::UnselectedView() { Show(normalColor, normalOrder, false); }
// Uses the resting order, so an error during a drag drops the sprite from moveOrder until the next
// MoveView.
void ConnectorView::ErrorView() { Show(ColorSheme::Current().errorMainIcon, normalOrder, true); }

}  // namespace cw
