/*
 * Turns the stream of pointer hits into single enter and exit events, with inButton holding the
 * last answer. Raycast compares each new hit list with it, OnMouseUp ends a hover the same way as
 * leaving does, and OnDisable ends it without deleting.
 */
#include "ui/TrashButton.h"

#include "build/ObjectBuilder.h"
#include "platform/engine/Scene.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "audio/SoundManager.h"

namespace cw {

void TrashButton::Awake() { rectTransform = GetComponent<RectTransform>(); }

void TrashButton::Raycast(const std::vector<RaycastResult>& results) {
  bool hit = false;
  for (const RaycastResult& r : results)
    // The trash's own drawn parts count as the trash.
    if (r.gameObject && (r.gameObject == gameObject() || r.gameObject->transform()->IsChildOf(transform()))) {
      hit = true;
      break;
    }
  if (hit) {
    if (!inButton) {
      inButton = true;
      OnButtonEnter();
    }
  } else if (inButton) {
    inButton = false;
    OnButtonExit();
  }
}

void TrashButton::OnButtonEnter() {
  SoundManager::Button();
  TweenManager& tw = scene()->tweens();
  tw.KillAll(gameObject());
  tw.Scale(transform(), {2, 2, 1}, 0.5f);
}

void TrashButton::OnButtonExit() {
  TweenManager& tw = scene()->tweens();
  tw.KillAll(gameObject());
  tw.Scale(transform(), {1, 1, 1}, 0.5f);
  ObjectBuilder::DestroySelected();
}

void TrashButton::OnMouseUp() {
  if (!inButton) return;
  // Cleared before the exit runs, so the next Raycast off the trash does not run it, and its
  // deletion, a second time.
  inButton = false;
  OnButtonExit();
}

void TrashButton::OnDisable() {
  inButton = false;
  // The tween must stop before the scale is reset, or it would go on changing it.
  scene()->tweens().KillAll(gameObject());
  transform()->SetLocalScale({1, 1, 1});
}

}  // namespace cw
