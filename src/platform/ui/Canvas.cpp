/*
 * Works out a canvas's scale from the frame size, and on waking gives its object a RectTransform
 * if it lacks one.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace cw {

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
  scene()->AddSystem<CanvasSystem>(scene());
}

float Canvas::scaleFactor() const { return ScaleFor(UILayout::CanvasScreen(this)); }

float Canvas::ScaleFor(Vector2 screen) const {
  float s = 1;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) {
    s = constantScaleFactor;
  } else if (screen.x > 0 && screen.y > 0 && referenceResolution.x > 0 && referenceResolution.y > 0) {
    const float w = std::log2(screen.x / referenceResolution.x);
    const float h = std::log2(screen.y / referenceResolution.y);
    // Blending logarithms balances doubling and halving: 2560x720 against 1280x720 gives w = 1 and
    // h = 0, so a match of 0.5 yields 2^0.5, about 1.41.
    s = std::exp2(Mathf::LerpUnclamped(w, h, Mathf::Clamp01(matchWidthOrHeight)));
  }
  // NaN, infinity and scales up to 0.0001 become 1, so dividing by the result is possible.
  return std::isfinite(s) && s > 1e-4f ? s : 1.0f;
}

bool Canvas::isRootCanvas() const {
  for (const Transform* t = transform()->parent(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Canvas>()) return false;
  return true;
}

}  // namespace cw
