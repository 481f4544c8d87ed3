/*
 * Supplies what drawn controls share: a rectangle added on Awake when missing, the tinted colour,
 * and pixel geometry worked out from a layout node.
 */
#include "platform/ui/Graphic.h"

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::Modulate(Color c, float groupAlpha) const {
  return {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a * alphaMultiplier_ * groupAlpha};
}

Color Graphic::DrawColor(float groupAlpha) const { return Modulate(color, groupAlpha); }

// A 100 by 50 rectangle at scale 2 centred on (400, 300) gives size (200, 100) and box (300, 250,
// 200, 100).
GraphicDraw Graphic::MakeDraw(const UINode& n) {
  GraphicDraw d;
  d.node = n;
  d.scale = n.toScreen.axisScale();
  d.center = n.toScreen.Apply(n.rect.center());
  d.size = {n.rect.width * d.scale.x, n.rect.height * d.scale.y};
  d.rotation = n.toScreen.rotation();
  d.box = {d.center.x - d.size.x / 2, d.center.y - d.size.y / 2, d.size.x, d.size.y};
  return d;
}

}  // namespace cw
