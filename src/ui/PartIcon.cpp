#include "ui/PartIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.h"

namespace cw {

void PartIcon::SetKind(BuildObjectType type) {
  // What the kind's template paints its body with, so that a button shows what it makes.
  const KindRow* k = FindKind(type);
  const KindLook look = k ? k->look : KindLook{};
  shape = look.shape;
  color = look.color.WithAlpha(1);
  aspect = look.aspect;
  drawnFrom = look.drawnFrom;
  drawnTo = look.drawnTo;
}

void PartIcon::Draw(const GraphicDraw& d) {
  const float span = drawnTo - drawnFrom;
  // Written as negated comparisons so that a NaN is turned away too, before the divisions below.
  if (d.size.x <= 0 || d.size.y <= 0 || !(aspect > 0) || !(span > 0)) return;
  const Color c = DrawColor(d.node.alpha);
  if (c.a <= 0) return;
  // Fit the drawn part of the sprite, then grow back to the whole sprite around it.
  const float drawnAspect = aspect * span;
  // Take the jet in a 100 by 100 rectangle: its aspect of about 2.11 times a span of 0.7 gives a
  // drawn aspect of about 1.47, so the width stays 100 and the height becomes about 68.
  Vector2 fit = d.size;
  if (fit.x / fit.y > drawnAspect)
    fit.x = fit.y * drawnAspect;
  else
    fit.y = fit.x / drawnAspect;
  const Vector2 size{fit.x / span, fit.y};
  // Moves the middle of the drawn stretch to the middle of the rectangle. The jet's whole sprite
  // is about 143 wide and its stretch is centred at 0.15 of that, so it shifts by about -21.
  const float shift = -(drawnFrom + drawnTo) / 2 * size.x;
  const float rad = d.rotation * kDeg2Rad;
  // The shift runs along the sprite's own width, so it has to turn with the rotation.
  const Vector2 center{d.center.x + shift * std::cos(rad), d.center.y + shift * std::sin(rad)};
  // Five percent of the shorter side, but at least 1.5, which takes over below a side of 30.
  const float border = std::max(1.5f, std::min(size.x, size.y) * 0.05f);
  Graphics::DrawShape(shape, center, size, d.rotation, c, false, border);
}

}  // namespace cw
