/*
 * Turns view messages into alpha fades on top of a tint chosen by build layer. Awake keeps the
 * template colour before any tint is applied, and each tint is worked out from that copy, so
 * repeated darkening does not add up. While the overlap component reports an error, view messages
 * leave the icon alone.
 */
#include "build/MainIcon.h"

#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/ObjectOverlap.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

namespace {
constexpr float kBackLayerShade = 0.18f;
}

MainIcon::MainIcon() {
  Answer("MoveView", &MainIcon::MoveView);
  Answer("RotateView", &MainIcon::RotateView);
  Answer("ScaleView", &MainIcon::ScaleView);
  Answer("SelectedView", &MainIcon::SelectedView);
  Answer("UnselectedView", &MainIcon::UnselectedView);
  Answer("HighlightView", &MainIcon::HighlightView);
}

void MainIcon::Awake() {
  if (icon) baseColor = icon->color;
  buildObject = GetComponent<BuildObject>();
  objectOverlap = GetComponent<ObjectOverlap>();
}

void MainIcon::Start() {
  layer = CurLayer();
  UpdateLayerColor();
}

int MainIcon::CurLayer() const { return gameObject()->layer() == Layers::BuildObjectUp ? 0 : 1; }

void MainIcon::UpdateLayerColor() {
  if (!colorByLayer) {
    // Its own colour back (after the error colour), keeping the alpha of the view.
    if (icon) icon->color = Color(baseColor.r, baseColor.g, baseColor.b, icon->color.a);
    return;
  }
  // Read afresh, so a root that has changed layers gets its new tint with the next view message.
  layer = CurLayer();
  if (!icon) return;
  // The front layer subtracts nothing; on the back layer a channel of 0.6 becomes 0.42.
  const float d = kBackLayerShade * static_cast<float>(layer);
  icon->color = Color(baseColor.r - d, baseColor.g - d, baseColor.b - d, baseColor.a);
}

void MainIcon::SetColor(float transperency) {
  // The error colour stays until the error clears.
  if (objectOverlap && objectOverlap->IsError()) return;
  // The tint also resets the alpha to the template's, so with colorByLayer on, the fade starts
  // there: from a template alpha of 1, selecting runs from 1 to 0.8.
  UpdateLayerColor();
  if (!icon) return;
  SpriteRenderer* sr = icon.get();
  Ref<SpriteRenderer> target(sr);
  scene()->tweens().Float(sr, sr->color.a, transperency, duration, [target](float a) {
    if (target) target->color.a = a;
  });
}

void MainIcon::MoveView() { SetColor(transformTr); }
void MainIcon::RotateView() { SetColor(transformTr); }
void MainIcon::ScaleView() { SetColor(transformTr); }
void MainIcon::SelectedView() { SetColor(seletedTr); }
void MainIcon::UnselectedView() { SetColor(unseletedTr); }
void MainIcon::HighlightView() { SetColor(higlightTr); }

}  // namespace cw
