#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace cw {

Vector2 SpriteRenderer::worldSize() const {
  const Vector3 s = transform()->lossyScale();
  return {size.x * std::fabs(s.x), size.y * std::fabs(s.y)};
}

Rect SpriteRenderer::worldBounds() const {
  const Vector2 s = worldSize();
  const float a = transform()->eulerZ() * kDeg2Rad;
  const float c = std::fabs(std::cos(a)), n = std::fabs(std::sin(a));
  // Half extents of the upright box around the turned sprite: a 2 by 1 sprite at 90 degrees gives
  // 0.5 and 1.
  const Vector2 half{(s.x * c + s.y * n) / 2, (s.x * n + s.y * c) / 2};
  const Vector3 p = transform()->position();
  return {p.x - half.x, p.y - half.y, 2 * half.x, 2 * half.y};
}

bool SpriteRenderer::Style(const Camera& cam, ShapeStyle* out) const {
  if (color.a <= 0.002f) return false;
  const Transform* t = transform();
  const Vector3 scale = t->lossyScale();
  const float ppu = cam.pixelsPerUnit();
  ShapeStyle& s = *out;
  s.shape = shape;
  s.center = cam.WorldToScreenPoint(t->position());
  s.size = {std::fabs(size.x * scale.x) * ppu, std::fabs(size.y * scale.y) * ppu};
  // Skip what lies wholly off the frame.
  const float reach = (s.size.x + s.size.y) * 0.75f;
  // A corner lies at most half of width plus height from the centre, so the reach holds at any
  // angle: 40 by 20 pixels reach 45, with corners about 22 away.
  if (s.center.x + reach < 0 || s.center.y + reach < 0 || s.center.x - reach > float(cam.pixelWidth()) ||
      s.center.y - reach > float(cam.pixelHeight()))
    return false;
  // A negative scale mirrors: in x that is a flip, in y a flip turned half round.
  bool flip = flipX != (size.x * scale.x < 0);
  float rot = t->eulerZ();
  // Mirrored in both axes, the two flips cancel and the half turn stays.
  if (size.y * scale.y < 0) {
    flip = !flip;
    rot += 180;
  }
  s.rotation = rot;
  s.flipX = flip;
  s.color = color;
  s.border = std::max(0.0f, borderWidth) * std::min(std::fabs(scale.x), std::fabs(scale.y)) * ppu;
  return true;
}

void SpriteRenderer::Render(const Camera& cam) {
  ShapeStyle s;
  if (!Style(cam, &s)) return;
  // A window that shows frames as textures takes a picture per turn, which it can show; the CPU
  // places the one upright picture.
  if (Display::gpu())
    SpritePainter::Paint(s);
  else
    SpritePainter::Place(s);
}

bool SpriteRenderer::DrawKey(const Camera& cam, PictureKey* key) const {
  ShapeStyle s;
  if (!Style(cam, &s)) {
    key->Add(-1);  // draws nothing
    return true;
  }
  // A field added to the style belongs here too, or pictures that differ just in it would get
  // equal keys.
  key->Add(int(s.shape));
  key->Add(s.center);
  key->Add(s.size);
  key->Add(s.rotation);
  key->Add(s.flipX);
  key->Add(s.color);
  key->Add(s.border);
  return key->ok;
}

}  // namespace cw
