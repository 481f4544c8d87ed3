/*
 * Colours, places and switches a set of sprites together, skipping missing ones. A colour change
 * first ends the running tweens of that sprite, so the latest request wins.
 */
#include "build/HandleView.h"

#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void HandleView::Enable(bool isEnable) {
  for (auto& icon : icons)
    if (SpriteRenderer* sr = icon.get()) sr->gameObject()->SetActive(isEnable);
}

void HandleView::SetColor(Color color, bool isFade) {
  for (auto& icon : icons) {
    SpriteRenderer* sr = icon.get();
    if (!sr) continue;
    // A fade still running from an earlier view would otherwise paint over this colour.
    scene()->tweens().KillAll(sr);
    // A duration of zero or less sets the colour directly, even when a fade was asked for.
    if (!isFade || duration <= 0) {
      sr->color = color;
      continue;
    }
    Ref<SpriteRenderer> target(sr);
    scene()->tweens().Col(sr, sr->color, color, duration, [target](Color c) {
      if (target) target->color = c;
    });
  }
}

void HandleView::Place(const Ref<SpriteRenderer>& handle, Vector3 at, float length) {
  SpriteRenderer* sr = handle.get();
  if (!sr) return;
  sr->transform()->SetPosition(at);
  // The default of -1 keeps the present length, while 0 is a real length and collapses the line.
  if (length >= 0) sr->size.x = length;
}

void HandleView::Show(Color color, bool isFade, bool on) {
  SetColor(color, isFade);
  Enable(on);
}

}  // namespace cw
