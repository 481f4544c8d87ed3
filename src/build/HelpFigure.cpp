/*
 * Fades only the alpha of the object's sprite, starting from its present value, and does nothing
 * when Awake found no sprite.
 */
#include "build/HelpFigure.h"

#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void HelpFigure::Awake() { spriteRenderer = GetComponent<SpriteRenderer>(); }

void HelpFigure::Show(bool isShow) {
  if (!spriteRenderer) return;
  SpriteRenderer* sr = spriteRenderer.get();
  Ref<SpriteRenderer> target(sr);
  scene()->tweens().Float(sr, sr->color.a, isShow ? 1.0f : 0.0f, isShow ? 0.5f : 0.1f, [target](float a) {
    if (target) target->color.a = a;
  });
}

}  // namespace cw
