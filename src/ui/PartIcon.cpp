#include "ui/PartIcon.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace cw {

void PartIcon::SetKind(BuildObjectType type) {
  // The colours and proportions the part templates give their bodies, so a button shows what
  // it makes.
  switch (type) {
    case BuildObjectType::rectangle:
      shape = SpriteShape::RoundedBox, color = Color::Hex(0xf2a541), aspect = 2;
      break;
    case BuildObjectType::circle:
      shape = SpriteShape::Wheel, color = Color::Hex(0x3fa7d6), aspect = 1;
      break;
    case BuildObjectType::bolt:
      shape = SpriteShape::Bolt, color = Color::Hex(0xd5dce4), aspect = 1;
      break;
    case BuildObjectType::motor:
      shape = SpriteShape::Motor, color = Color::Hex(0xef6f9c), aspect = 1;
      break;
    case BuildObjectType::rivet:
      shape = SpriteShape::Rivet, color = Color::Hex(0xe8c872), aspect = 1;
      break;
    case BuildObjectType::jet:
      shape = SpriteShape::Jet, color = Color::Hex(0x9b7ede), aspect = 2.0f / 0.95f;
      break;
    default:
      shape = SpriteShape::Box, color = Color::Hex(0x8a97a8), aspect = 1;
      break;
  }
}

void PartIcon::Draw(const GraphicDraw& d) {
  if (d.size.x <= 0 || d.size.y <= 0 || !(aspect > 0)) return;
  const Color c = DrawColor(d.node.alpha);
  if (c.a <= 0) return;
  Vector2 size = d.size;
  if (size.x / size.y > aspect)
    size.x = size.y * aspect;
  else
    size.y = size.x / aspect;
  const float border = std::max(1.5f, std::min(size.x, size.y) * 0.05f);
  Graphics::DrawShape(shape, d.center, size, d.rotation, c, false, border);
}

}  // namespace cw
