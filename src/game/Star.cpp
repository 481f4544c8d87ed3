#include "game/Star.h"

#include "audio/SoundManager.h"
#include "game/GameController.h"
#include "build/GreenFigure.h"
#include "platform/engine/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void Star::Awake() {
  spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
  // The editor's star carries its pickup on a child of the body, whose sprite it shows.
  if (!spriteRenderer)
    if (Transform* up = transform()->parent()) spriteRenderer = up->gameObject()->GetComponent<SpriteRenderer>();
}

void Star::OnTriggerEnter2D(Collider2D* other) {
  if (!other || !other->gameObject()->GetComponent<GreenFigure>()) return;
  if (GameController* gc = GameController::instance()) gc->OnStar();
  StartRoutine(coStar());
}

Routine Star::coStar() {
  TweenManager& tweens = scene()->tweens();
  if (SpriteRenderer* sr = spriteRenderer.get()) {
    Ref<SpriteRenderer> ref = sr;
    tweens.Float(sr, sr->color.a, 0, 0.5f, [ref](float a) {
      if (ref) ref->color.a = a;
    });
  }
  SoundManager::StarGetInPlay();
  if (SpriteRenderer* sr = spriteRenderer.get()) tweens.Scale(sr->transform(), {3, 3, 1}, duration);
  co_await Seconds{duration};
  co_await Seconds{1};
  // At the end of this frame: a routine must not destroy the object it runs on under itself.
  scene()->Destroy(gameObject());
}

}  // namespace cw
