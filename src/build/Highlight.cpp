/*
 * Relays highlight requests to the parent object and flashes the sprite while an error is set.
 * Switching the error on starts a routine that fades to the error colour, then holds it, checking
 * the flag once a frame until it clears.
 */
#include "build/Highlight.h"

#include <memory>

#include "build/ColorSheme.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void Highlight::Awake() {
  curColor = ColorSheme::Current().visibleMainIcon[static_cast<size_t>(ColorSheme::ByLayer(gameObject()))];
  errorState_ = false;
}

void Highlight::DoHighlight(bool isHighlight) {
  // A body without a parent receives the message itself.
  Transform* parent = transform()->parent();
  SceneObject* target = parent ? parent->gameObject() : gameObject();
  target->SendMessage(isHighlight ? "HighlightView" : "UnselectedView");
}

void Highlight::SetErrorState(bool on) {
  if (on == errorState_) return;
  errorState_ = on;
  if (on) StartRoutine(coFlash());
}

Routine Highlight::coFlash() {
  Ref<SpriteRenderer> sr = spriteRenderer;
  // The tween checks this flag, so clearing the error stops it at once.
  auto stopped = std::make_shared<bool>(false);
  if (sr)
    scene()->tweens().Col(sr.get(), sr->color, errorColor, errorFlashTime, [sr, stopped](Color c) {
      if (!*stopped && sr) sr->color = c;
    });
  const double start = Time::time;
  while (Time::time - start < errorFlashTime) {
    if (!errorState_) {
      *stopped = true;
      break;
    }
    co_await NextFrame{};
  }
  // An error cleared during the fade arrives here without another wait, so the resting colour
  // returns in the same frame.
  for (;;) {
    if (!errorState_) {
      *stopped = true;
      if (sr) sr->color = curColor;
      co_return;
    }
    // Written again each frame, so a colour set by other code does not last while the error holds.
    if (sr) sr->color = errorColor;
    co_await NextFrame{};
  }
}

}  // namespace cw
