/*
 * Draws toolbar glyphs from simple shapes and keeps the result in a picture cache. Draw builds a
 * key from what affects the look and hands DrawNow to the cache as the painter. DrawNow lays down
 * the optional face, then the glyph through a Pen, which maps glyph units to the control's centre,
 * size and rotation. Later shapes cover earlier ones, so the order of calls within a glyph
 * matters.
 */
#include "ui/ToolbarIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Graphics.h"
#include "platform/render/PictureCache.h"

namespace cw {

namespace {

// Glyph space: the unit is half the shorter side, y up, turned with the control.
struct Pen {
  Vector2 c;
  float u;
  float rot;
  float cs, sn;

  Pen(Vector2 center, float unit, float rotation)
      : c(center), u(unit), rot(rotation), cs(std::cos(rotation * kDeg2Rad)), sn(std::sin(rotation * kDeg2Rad)) {}

  // Rotates, then scales, then shifts. With centre (100, 100), unit 20 and rotation 90, the point
  // (0.5, 0) lands on (100, 110).
  Vector2 P(float x, float y) const { return {c.x + (x * cs - y * sn) * u, c.y + (x * sn + y * cs) * u}; }
  void Poly(std::initializer_list<Vector2> pts, Color col) const {
    std::vector<Vector2> out;
    for (const Vector2& p : pts) out.push_back(P(p.x, p.y));
    Graphics::FillPolygon(out, col);
  }
  void Outline(std::initializer_list<Vector2> pts, float th, Color col) const {
    std::vector<Vector2> out;
    for (const Vector2& p : pts) out.push_back(P(p.x, p.y));
    Graphics::StrokePolygon(out, th * u, col, true);
  }
  // Only the centre goes through P; the rectangle's own angle has to be passed on, so turn is
  // added to the control's rotation.
  void Box(float x, float y, float w, float h, float r, Color col, float turn = 0) const {
    Graphics::FillRoundedRect(P(x, y), {w * u, h * u}, r * u, rot + turn, col);
  }
  void BoxOutline(float x, float y, float w, float h, float r, float th, Color col, float turn = 0) const {
    Graphics::StrokeRoundedRect(P(x, y), {w * u, h * u}, r * u, th * u, rot + turn, col);
  }
  void Dot(float x, float y, float r, Color col) const { Graphics::FillCircle(P(x, y), r * u, col); }
  void Ring(float x, float y, float r, float th, Color col) const { Graphics::FillRing(P(x, y), r * u, th * u, col); }
  /// A stroke with round ends.
  void Stroke(float x0, float y0, float x1, float y1, float th, Color col) const {
    Graphics::Line(P(x0, y0), P(x1, y1), th * u, col);
    Dot(x0, y0, th / 2, col);
    Dot(x1, y1, th / 2, col);
  }
};

// One build layer seen from above and to the side.
void Layer(const Pen& p, float cx, float cy, float hw, float hh, bool lit, Color on, Color off) {
  // Both branches use the same rhombus, hw to each side and hh up and down, so a layer keeps its
  // place whether it is filled or outlined.
  if (lit)
    p.Poly({{cx - hw, cy}, {cx, cy - hh}, {cx + hw, cy}, {cx, cy + hh}}, on);
  else
    p.Outline({{cx - hw, cy}, {cx, cy - hh}, {cx + hw, cy}, {cx, cy + hh}}, 0.1f, off);
}

void Links(const Pen& p, float dx, float dy, Color col) {
  // The radius is half of the height 0.52, which gives fully round ends. The centres are about
  // 0.74 apart along the diagonal and each link is 1.0 long, so the two overlap.
  p.BoxOutline(dx - 0.26f, dy - 0.26f, 1.0f, 0.52f, 0.26f, 0.14f, col, 45);
  p.BoxOutline(dx + 0.26f, dy + 0.26f, 1.0f, 0.52f, 0.26f, 0.14f, col, 45);
}

}  // namespace

void ToolbarIcon::Draw(const GraphicDraw& d) {
  if (d.size.x <= 0 || d.size.y <= 0) return;
  const Color c = DrawColor(d.node.alpha);
  // A fully transparent glyph colour skips the face as well.
  if (c.a <= 0) return;
  // A glyph is the same picture wherever its button sits.
  PictureKey key;
  // The key has to hold every value DrawNow reads, apart from the centre. A new field that changes
  // the look must be added here, or a stale picture with the same key would be shown.
  key.Add(int(glyph));
  key.Add(d.size);
  key.Add(d.rotation);
  key.Add(c);
  key.Add(Modulate(detailColor, d.node.alpha));
  key.Add(Modulate(cutColor, d.node.alpha));
  key.Add(Modulate(face, d.node.alpha));
  key.Add(roundFace);
  key.Add(glyphScale);
  // Half the diagonal of a square is about 0.707 of its side, so 0.75 of the longer side covers
  // the face at any angle. A 40 by 40 control at scale 1 gives 32, against the 28.3 needed.
  const float reach = 0.75f * std::max(d.size.x, d.size.y) * std::max(1.0f, glyphScale) + 2;
  PictureCache::Draw(key, d.center, {reach, reach}, [&] { DrawNow(d); });
}

void ToolbarIcon::DrawNow(const GraphicDraw& d) {
  const Color c = DrawColor(d.node.alpha);
  const Color dim = Modulate(detailColor, d.node.alpha);
  const Color cut = Modulate(cutColor, d.node.alpha);
  const float half = std::min(d.size.x, d.size.y) / 2;
  const Color faceColor = Modulate(face, d.node.alpha);
  if (faceColor.a > 0) {
    if (roundFace)
      Graphics::FillCircle(d.center, half, faceColor);
    else
      Graphics::FillRoundedRect(d.center, d.size, half * 0.6f, d.rotation, faceColor);
  }
  // Only the glyph is scaled, not the face. A 60 by 40 control with glyphScale 0.7 has half = 20
  // and a pen unit of 14.
  const Pen p(d.center, half * glyphScale, d.rotation);

  switch (glyph) {
    case ToolbarGlyph::Play:
      p.Poly({{-0.32f, 0.58f}, {-0.32f, -0.58f}, {0.66f, 0}}, c);
      break;
    case ToolbarGlyph::Stop:
      p.Box(0, 0, 1.0f, 1.0f, 0.16f, c);
      break;
    case ToolbarGlyph::LayerUp:
      // The lower layer goes first: the two rhombi overlap between y = -0.08 and 0.08, and the
      // upper one must lie on top.
      Layer(p, 0, -0.3f, 0.85f, 0.38f, false, c, dim);
      Layer(p, 0, 0.3f, 0.85f, 0.38f, true, c, dim);
      break;
    case ToolbarGlyph::LayerDown:
      Layer(p, 0, -0.3f, 0.85f, 0.38f, true, c, dim);
      Layer(p, 0, 0.3f, 0.85f, 0.38f, false, c, dim);
      break;
    case ToolbarGlyph::Reverse:
      // Both colours are c here, so the outlined layer is as strong as the filled one; the pair
      // sits left of centre to make room for the arrow.
      Layer(p, -0.28f, -0.3f, 0.62f, 0.3f, false, c, c);
      Layer(p, -0.28f, 0.3f, 0.62f, 0.3f, true, c, c);
      p.Stroke(0.62f, -0.52f, 0.62f, 0.52f, 0.13f, c);
      p.Poly({{0.36f, 0.42f}, {0.88f, 0.42f}, {0.62f, 0.8f}}, c);
      p.Poly({{0.36f, -0.42f}, {0.88f, -0.42f}, {0.62f, -0.8f}}, c);
      break;
    case ToolbarGlyph::Grid:
      for (float x : {-0.5f, 0.0f, 0.5f})
        for (float y : {-0.5f, 0.0f, 0.5f}) p.Dot(x, y, 0.13f, c);
      break;
    // One block alone; two blocks held together in a ring (the corner marks are the framing's).
    case ToolbarGlyph::Single:
      p.Box(0, 0, 1.1f, 0.56f, 0.1f, c);
      break;
    case ToolbarGlyph::Group:
      p.Box(-0.2f, 0.18f, 0.78f, 0.38f, 0.08f, c);
      p.Box(0.2f, -0.18f, 0.78f, 0.38f, 0.08f, c);
      // The blocks meet around the centre, and the dot must follow them to show as a hole across
      // the joint.
      p.Dot(0, 0, 0.09f, cut);
      p.Ring(0, 0, 0.84f, 0.09f, c);
      break;
    case ToolbarGlyph::Chain:
      Links(p, 0, 0, c);
      break;
    case ToolbarGlyph::FixedChain:
      Links(p, -0.16f, 0.16f, c);
      p.Ring(0.5f, -0.36f, 0.2f, 0.08f, c);
      // The body's top edge is at y = -0.4, so it covers the lower part of the ring and leaves the
      // rest as the shackle.
      p.Box(0.5f, -0.6f, 0.54f, 0.4f, 0.07f, c);
      p.Dot(0.5f, -0.58f, 0.07f, cut);
      break;
    case ToolbarGlyph::Trash:
      p.Box(0, 0.66f, 0.36f, 0.18f, 0.06f, c);
      p.Box(0, 0.53f, 1.12f, 0.14f, 0.06f, c);
      p.Poly({{-0.46f, 0.4f}, {0.46f, 0.4f}, {0.36f, -0.72f}, {-0.36f, -0.72f}}, c);
      // The slots lean inwards with the bin's sides: the one at x = 0.2 ends at 0.16.
      for (float x : {-0.2f, 0.0f, 0.2f}) p.Stroke(x, 0.24f, x * 0.8f, -0.54f, 0.08f, cut);
      break;
    case ToolbarGlyph::Help: {
      // The text box is placed straight from the centre, not through the pen, so the rotation does
      // not reach it. With half = 20 and scale 1 it is 80 wide and 40 high.
      const float h = 2 * half * glyphScale;
      Graphics::Text("?", {d.center.x - h, d.center.y - h / 2, 2 * h, h}, h * 0.95f, c, TextAlign::Center, false,
                     true);
      break;
    }
    case ToolbarGlyph::Arrow:
      // The two strokes share the point (0.24, 0), where their round ends fill the corner.
      p.Stroke(-0.22f, 0.46f, 0.24f, 0, 0.2f, c);
      p.Stroke(0.24f, 0, -0.22f, -0.46f, 0.2f, c);
      break;
  }
}

}  // namespace cw
