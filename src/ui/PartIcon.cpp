/*
 * Draws a part's sprite shape as large as its button's rectangle allows. SetKind copies shape,
 * colour and proportions from a table, and Draw uses those fields at every call, so they can also
 * be set by hand.
 */
#include "ui/PartIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Graphics.h"

namespace cw {

namespace {

// One table row. The last two fields give the stretch of the sprite's width that is really drawn,
// and rows that leave them out use the whole width.
struct Look {
  BuildObjectType type;
  SpriteShape shape;
  Color color;
  float aspect;
  float drawnFrom = -0.5f, drawnTo = 0.5f;
};

// The shapes, colours and proportions the part templates give their bodies, so that a button
// shows what it makes.
constexpr Look kLooks[] = {
    {BuildObjectType::rectangle, SpriteShape::RoundedBox, Color::Hex(0xf2a541), 2},
    {BuildObjectType::circle, SpriteShape::Wheel, Color::Hex(0x3fa7d6), 1},
    {BuildObjectType::bolt, SpriteShape::Bolt, Color::Hex(0xd5dce4), 1},
    {BuildObjectType::motor, SpriteShape::Motor, Color::Hex(0xef6f9c), 1},
    {BuildObjectType::rivet, SpriteShape::Rivet, Color::Hex(0xe8c872), 1},
    // The flame's room behind the nozzle stays empty at rest.
    {BuildObjectType::jet, SpriteShape::JetBody, Color::Hex(0x9b7ede), 2.0f / 0.95f, -0.2f, 0.5f},
    // The level editor's pieces.
    {BuildObjectType::sRectangle, SpriteShape::Box, Color::Hex(0x8a97a8), 3},
    {BuildObjectType::dRectangle, SpriteShape::Box, Color::Hex(0xb08968), 2},
    {BuildObjectType::sCircle, SpriteShape::Circle, Color::Hex(0x8a97a8), 1},
    {BuildObjectType::dCircle, SpriteShape::Circle, Color::Hex(0xb08968), 1},
    {BuildObjectType::gCircle, SpriteShape::Figure, Color::Hex(0x5ccf3a), 0.8f},
    {BuildObjectType::yRectangle, SpriteShape::Zone, Color::Hex(0xffd23f), 1},
    {BuildObjectType::rRectangle, SpriteShape::Zone, Color::Hex(0xff4d4f), 1},
    {BuildObjectType::bRectangle, SpriteShape::Zone, Color::Hex(0x4c9aff), 1},
    {BuildObjectType::star, SpriteShape::Star, Color::Hex(0xffd23f), 1},
    {BuildObjectType::camera, SpriteShape::Zone, Color::Hex(0xf4f7fb), 16.0f / 9},
};

}  // namespace

void PartIcon::SetKind(BuildObjectType type) {
  // A kind that has no row in the table keeps this plain grey square.
  Look look{type, SpriteShape::Box, Color::Hex(0x8a97a8), 1};
  for (const Look& l : kLooks)
    if (l.type == type) look = l;
  shape = look.shape;
  color = look.color;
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
