/*
 * Paints each sprite shape as a stack of filled outlines, back to front, through a Pen that
 * carries the shape's scale, mirroring, turn and centre. Paint and Place build a key from the
 * style and hand the cache a callback that ends in PaintNow, which picks the painter for the
 * shape. Paint keeps the rotation in its key; Place leaves it out and has the shape painted
 * upright, layer by layer. The current layer and the layers wanted travel between Place and the
 * Pen in two file-level variables, so two threads must not paint at once.
 */
#include "platform/render/SpritePainter.h"

#include <cmath>

#include "platform/render/Graphics.h"
#include "platform/render/Path.h"
#include "platform/render/PictureCache.h"

namespace cw {

namespace {

// Moves each channel the fraction k of the way to white, as Darken does to black, and keeps alpha:
// with k = 0.2 a channel of 0.5 becomes 0.6 here and 0.4 there. A k within 0..1 keeps channels in
// range.
Color Lighten(Color c, float k) { return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a}; }
Color Darken(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }
Color Fade(Color c, float a) { return c.WithAlpha(c.a * a); }
// Alpha comes from `a` alone; Lerp's own alpha is overwritten.
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t).WithAlpha(a.a); }

// Drawn directly (-1) everything shows; an upright picture is made in layers: 0 and 1 the shape
// with its top-lit gradients in their top or bottom colour alone, 2 the highlights that keep
// their place on screen however the shape turns. `g_layers` notes which layers 1 and 2 it needs.
int g_layer = -1;
int g_layers = 0;
// Bits, so a shape can ask for both: a rivet's dome and rings give 3, a zone gives 1, and a flame,
// which uses Gradient alone, gives 0 and needs no layer beyond 0.
constexpr int kShadedLayer = 1, kFixedLayer = 2;

// Builds outlines in the shape's own space (scaled by `scale`, mirrored, turned, moved to the
// centre) and fills them; gradients are laid in screen space so light always comes from above.
class Pen {
 public:
  // Keeps a reference to the style, which must outlive the pen. `extent_` is half the height of
  // the turned box: 40 by 20 at 30 degrees gives (40 * 0.5 + 20 * 0.866) / 2 = 18.66.
  Pen(const ShapeStyle& s, Vector2 scale) : s_(s), scale_(scale) {
    const float a = s.rotation * kDeg2Rad;
    cs_ = std::cos(a);
    sn_ = std::sin(a);
    extent_ = (std::fabs(s.size.x * sn_) + std::fabs(s.size.y * cs_)) / 2;
  }
  // Call this before each outline. A fill moves the stored points to the screen in place, so
  // filling the same path again would scale, turn and move it twice. The returned reference is the
  // pen's one path, and the next New empties it.
  Path& New() {
    p_.Clear();
    p_.SetDetail(std::max(scale_.x, scale_.y));
    return p_;
  }
  Path& path() { return p_; }
  void Fill(Color c) {
    if (g_layer == 2) return;
    Place();
    Graphics::FillPath(p_, c);
  }
  /// Top-lit: `top` at the highest point of the shape on screen, `bottom` at the lowest.
  void Shade(Color top, Color bottom) {
    if (g_layer == 2) return;
    // An upright picture cannot hold the gradient, since the light would turn with it. It gets one
    // flat colour per layer instead, and the blit mixes the two by screen row.
    if (g_layer >= 0) {
      g_layers |= kShadedLayer;
      return Fill(g_layer == 0 ? top : bottom);
    }
    Place();
    Graphics::FillPathGradient(p_, s_.center + Vector2{0, extent_}, top, s_.center - Vector2{0, extent_}, bottom);
  }
  /// Gradient between two points of the shape's own space.
  void Gradient(Vector2 a, Color ca, Vector2 b, Color cb) {
    // Drawn in full in layers 0 and 1 without setting a bit: this gradient belongs to the shape
    // and turns with it, so both layers look alike here.
    if (g_layer == 2) return;
    Place();
    Graphics::FillPathGradient(p_, ToScreen(a), ca, ToScreen(b), cb);
  }
  /// Highlights that stay put on screen: the path is laid unturned, a screen offset from the
  /// centre (FixedOffset), and drawn over everything else of the shape.
  Vector2 FixedOffset(Vector2 d) const { return {d.x / scale_.x * (s_.flipX ? -1.0f : 1.0f), d.y / scale_.y}; }
  void FillFixed(Color c) {
    if (!Fixed()) return;
    PlaceFixed();
    Graphics::FillPath(p_, c);
  }
  void GradientFixed(Vector2 a, Color ca, Vector2 b, Color cb) {
    if (!Fixed()) return;
    PlaceFixed();
    // Undoes the division and mirroring of FixedOffset. With a scale of 20 and flipX, an offset of
    // -6.4 pixels becomes 0.32 there and 0.32 * 20 * -1 = -6.4 again here, so light stays on the
    // same side of a mirrored shape.
    auto at = [this](Vector2 p) { return s_.center + Vector2{p.x * scale_.x * (s_.flipX ? -1.0f : 1.0f), p.y * scale_.y}; };
    Graphics::FillPathGradient(p_, at(a), ca, at(b), cb);
  }
  // Must apply the same steps in the same order as Place (scale and mirror, turn, move), or
  // gradients would slide off the outlines they fill.
  Vector2 ToScreen(Vector2 p) const {
    p = {p.x * scale_.x * (s_.flipX ? -1.0f : 1.0f), p.y * scale_.y};
    return {s_.center.x + p.x * cs_ - p.y * sn_, s_.center.y + p.x * sn_ + p.y * cs_};
  }

 private:
  // Mirroring reverses the winding of every contour in the path alike, so holes stay holes under
  // the non-zero rule.
  void Place() { p_.TransformFrom(0, {scale_.x * (s_.flipX ? -1.0f : 1.0f), scale_.y}, s_.rotation, s_.center); }
  void PlaceFixed() { p_.TransformFrom(0, {scale_.x * (s_.flipX ? -1.0f : 1.0f), scale_.y}, 0, s_.center); }
  // True when drawing directly or in layer 2. In layers 0 and 1 it skips the highlight but records
  // that layer 2 is needed; without that bit the highlight would be lost from placed pictures.
  bool Fixed() {
    if (g_layer == 0 || g_layer == 1) {
      g_layers |= kFixedLayer;
      return false;
    }
    return true;
  }
  const ShapeStyle& s_;
  Vector2 scale_;
  float cs_ = 1, sn_ = 0, extent_ = 0;
  Path p_;
};

// Built level about the origin, then turned and moved to the middle of a and b. Just the points
// from `from` on are transformed, so several capsules can share one path. When a equals b the
// length is 0 and the outline is 2r by 2r, a dot.
void Capsule(Path& p, Vector2 a, Vector2 b, float r, bool ccw = true) {
  const Vector2 d = b - a;
  const float len = d.magnitude();
  const float ang = std::atan2(d.y, d.x) * kRad2Deg;
  const size_t from = p.size();
  p.RoundedRect({0, 0}, {len + 2 * r, 2 * r}, r, 0, ccw);
  p.TransformFrom(from, {1, 1}, ang, (a + b) / 2);
}

// A ring of an ellipse band from radius r0 out to r1 (unit space).
void Ring(Path& p, Vector2 c, float r0, float r1) {
  p.Circle(c, r1);
  // Wound the other way, so it cuts a hole in the outer circle. With r0 of 0 or less the whole
  // disc is filled.
  if (r0 > 0) p.Circle(c, r0, false);
}

// Caps the border at `limit` and drops it below 0.6 pixels, where it would be a mere smear. A
// border of 3 stays 3 under a limit of 12, but under a limit of 0.5 it becomes 0, which the
// painters test for to skip the edge.
float BorderFor(const ShapeStyle& s, float limit) {
  float b = std::min(s.border, limit);
  return b < 0.6f ? 0.0f : b;
}

// --- blocks ---

void PaintBox(const ShapeStyle& s, bool rounded) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const float m = std::min(w, h);
  // At most 0.3 of the shorter side, so the inside keeps at least 0.4 of it and `in` stays
  // positive.
  const float b = BorderFor(s, 0.3f * m);
  // A rounded 60 by 20 box with border 2 gets min(10, 5.9) = 5.9 outside and 5.9 - 2 = 3.9 inside,
  // which keeps the edge equally wide round the corners.
  const float radius = rounded ? std::min(0.5f * m, 2.2f * b + 1.5f) : std::min(0.45f * b, 0.2f * m);
  const Color c = s.color;
  Pen pen(s, {1, 1});
  const Vector2 in{w - 2 * b, h - 2 * b};
  if (b > 0) {
    Path& p = pen.New();
    p.RoundedRect({}, {w, h}, radius);
    p.RoundedRect({}, in, radius - b, 0, false);
    pen.Shade(Darken(c, 0.38f), Darken(c, 0.55f));
  }
  pen.New().RoundedRect({}, in, std::max(0.0f, radius - b));
  pen.Shade(Lighten(c, 0.16f), Darken(c, 0.1f));
  // Gloss strip under the top edge; its size follows the border, so stretching keeps it too.
  if (b > 0 && in.y > 4 * b) {
    // For an inside of 56 by 16 and border 2, the margin is 1.2 and the height min(3, 4) = 3, so
    // the strip is 53.6 wide and centred at y = 8 - 1.2 - 1.5 = 5.3. It goes through Fill, so it
    // turns with the box.
    const float hm = 0.6f * b, hh = std::min(1.0f * b + 1.0f, 0.25f * in.y);
    const Vector2 hs{in.x - 2 * hm, hh};
    if (hs.x > 2) {
      pen.New().RoundedRect({0, in.y / 2 - hm - hh / 2}, hs, hh / 2);
      pen.Fill(Fade(Color::white(), 0.22f));
    }
  }
}

void PaintZone(const ShapeStyle& s) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const float m = std::min(w, h);
  // Unlike the other shapes, a zone keeps an edge of at least 1 pixel even when the style asks for
  // none.
  const float b = std::max(1.0f, std::min(s.border, 0.2f * m));
  const float radius = std::min(2.5f * b, 0.25f * m);
  Pen pen(s, {1, 1});
  pen.New().RoundedRect({}, {w - 2 * b, h - 2 * b}, std::max(0.0f, radius - b));
  pen.Shade(Fade(Lighten(s.color, 0.1f), 0.22f), Fade(s.color, 0.34f));
  Path& p = pen.New();
  p.RoundedRect({}, {w, h}, radius);
  // The hole has the size of the area filled above, so the two translucent fills meet without one
  // lying over the other and showing a darker band.
  p.RoundedRect({}, {w - 2 * b, h - 2 * b}, radius - b, 0, false);
  pen.Fill(Fade(s.color, 0.9f));
  // Corner ticks read as a marked area even at a distance.
  const float t = std::min(0.22f * m, 6 * b);
  // Ticks appear when the shorter side exceeds about 13.6 borders. A zone 100 wide and high with
  // border 2 gets t = min(22, 12) = 12, above the 6 required.
  if (t > 3 * b) {
    for (int i = 0; i < 4; ++i) {
      // The two bits of i pick the side and the height, giving the four corners. Both arms go into
      // one path, so their shared end is blended once.
      const float sx = (i & 1) ? 1.0f : -1.0f, sy = (i & 2) ? 1.0f : -1.0f;
      const Vector2 corner{sx * (w / 2 - 2.2f * b), sy * (h / 2 - 2.2f * b)};
      Path& q = pen.New();
      Capsule(q, corner, corner - Vector2{sx * t, 0}, b * 0.45f);
      Capsule(q, corner, corner - Vector2{0, sy * t}, b * 0.45f);
      pen.Fill(Fade(Lighten(s.color, 0.35f), 0.75f));
    }
  }
}

void PaintFrameCorner(const ShapeStyle& s) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const float t = std::max(1.0f, 0.32f * std::min(w, h));
  const float bo = BorderFor(s, 0.22f * t);
  // The L has its long arms along the left and top of the box. Inset by d, every side moves into
  // the arm, including the two at the inner corner, so the copy inset by bo leaves an edge of even
  // width.
  auto L = [&](Path& p, float d, bool ccw) {
    std::vector<Vector2> pts = {{-w / 2 + d, h / 2 - d},     {-w / 2 + d, -h / 2 + d},    {-w / 2 + t - d, -h / 2 + d},
                                {-w / 2 + t - d, h / 2 - t + d}, {w / 2 - d, h / 2 - t + d}, {w / 2 - d, h / 2 - d}};
    p.Polygon(pts, !ccw);
  };
  Pen pen(s, {1, 1});
  if (bo > 0) {
    Path& p = pen.New();
    L(p, 0, true);
    L(p, bo, false);
    pen.Fill(SpritePainter::BorderColor(s.color));
  }
  L(pen.New(), bo, true);
  pen.Shade(Lighten(s.color, 0.2f), Darken(s.color, 0.08f));
}

// --- round parts (unit space: the drawn size maps the unit circle) ---

void PaintCircle(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  // The unit-space painters divide by m. PaintNow already rejects sizes under 0.3, and this guard
  // keeps the division valid on its own.
  if (m <= 0) return;
  // Pixels become unit space by the smaller radius. With radii 40 and 20 a border of 2 is 0.1,
  // which is 2 pixels thick along the short axis and 4 along the long one.
  const float b = BorderFor(s, 0.3f * m) / m;
  Pen pen(s, r);
  if (b > 0) {
    Ring(pen.New(), {}, 1 - b, 1);
    pen.Shade(Darken(s.color, 0.35f), Darken(s.color, 0.58f));
  }
  pen.New().Circle({}, 1 - b);
  pen.Shade(Lighten(s.color, 0.2f), Darken(s.color, 0.12f));
  if (m > 4) {
    const Vector2 hc = pen.FixedOffset({-0.32f * m, 0.36f * m});
    pen.New().Ellipse(hc, 0.3f, 0.18f);
    pen.FillFixed(Fade(Color::white(), 0.28f));
  }
}

void PaintWheel(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  if (m <= 0) return;
  const Color c = s.color;
  Pen pen(s, r);
  // Tyre with a knobbly tread.
  const Color tyre = Mix(Color(0.16f, 0.16f, 0.18f, c.a), Darken(c, 0.7f), 0.25f);
  {
    Path& p = pen.New();
    // Each knob spans six of the 120 points, three at the full radius and three at 0.955, with
    // short slopes between them.
    const int knobs = 20, per = 6;
    p.Begin();
    for (int i = 0; i < knobs * per; ++i) {
      const float a = 2 * kPi * float(i) / float(knobs * per);
      const float rr = (i % per) < per / 2 ? 1.0f : 0.955f;
      p.Add({std::cos(a) * rr, std::sin(a) * rr});
    }
    // The hole ends at 0.76 while the rim band painted next reaches 0.77. Neighbouring parts
    // overlap by 0.01 like this (face 0.63 over 0.62, hub 0.2 over 0.19), so the background does
    // not shine through their anti-aliased edges.
    p.Circle({}, 0.76f, false);
    pen.Shade(Lighten(tyre, 0.12f), tyre);
  }
  // Rim band, recessed face, spokes and hub.
  Ring(pen.New(), {}, 0.62f, 0.77f);
  pen.Shade(Lighten(c, 0.25f), Darken(c, 0.15f));
  pen.New().Circle({}, 0.63f);
  pen.Shade(Darken(c, 0.5f), Darken(c, 0.62f));
  {
    Path& p = pen.New();
    for (int i = 0; i < 5; ++i) {
      const float a = 90.0f + 72.0f * float(i);
      const Vector2 d{std::cos(a * kDeg2Rad), std::sin(a * kDeg2Rad)};
      // The spokes start under the hub and its ring, which are painted later and hide where they
      // run together.
      Capsule(p, d * 0.12f, d * 0.6f, 0.07f);
    }
    pen.Shade(Lighten(c, 0.1f), Darken(c, 0.2f));
  }
  Ring(pen.New(), {}, 0.19f, 0.26f);
  pen.Fill(Darken(c, 0.45f));
  pen.New().Circle({}, 0.2f);
  pen.Shade(Lighten(c, 0.35f), c);
  pen.New().Circle({}, 0.07f);
  pen.Fill(Darken(c, 0.7f));
  if (m > 6) {
    const Vector2 hc = pen.FixedOffset({-0.45f * m, 0.5f * m});
    pen.New().Ellipse(hc, 0.22f, 0.1f);
    pen.FillFixed(Fade(Color::white(), 0.16f));
  }
}

void PaintBolt(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  if (m <= 0) return;
  // Above a radius of 3 the edge is at least 1 pixel wide even without a border in the style: at m
  // = 10 and border 0, b = 0.1.
  const float b = std::max(BorderFor(s, 0.2f * m) / m, m > 3 ? 1.0f / m : 0.0f);
  const Color c = s.color;
  Pen pen(s, r);
  auto hex = [](Path& p, float rr, bool ccw) {
    p.Begin();
    for (int i = 0; i < 6; ++i) {
      // Both directions start at 30 degrees and visit the same corners, so the hole lines up with
      // the outline.
      const float a = (30.0f + (ccw ? 60.0f : -60.0f) * float(i)) * kDeg2Rad;
      p.Add({std::cos(a) * rr, std::sin(a) * rr});
    }
  };
  if (b > 0) {
    Path& p = pen.New();
    hex(p, 1, true);
    // A hexagon's sides lie at 0.866 of its corner radius, so taking 1.15 * b off the corners
    // moves the sides in by 1.15 * 0.866, about one b.
    hex(p, 1 - 1.15f * b, false);
    pen.Shade(Darken(c, 0.4f), Darken(c, 0.6f));
  }
  hex(pen.New(), 1 - 1.15f * b, true);
  pen.Shade(Lighten(c, 0.28f), Darken(c, 0.15f));
  // Bevelled washer face and the axle hole.
  Ring(pen.New(), {}, 0.5f, 0.62f);
  // Dark above and light below, the reverse of a raised face, so the ring looks sunk in.
  pen.Shade(Darken(c, 0.3f), Lighten(c, 0.2f));
  pen.New().Circle({}, 0.5f);
  pen.Shade(Lighten(c, 0.15f), Darken(c, 0.05f));
  pen.New().Circle({}, 0.2f);
  pen.Shade(Darken(c, 0.75f), Darken(c, 0.5f));
}

void PaintRivet(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  if (m <= 0) return;
  const float b = std::max(BorderFor(s, 0.18f * m) / m, m > 3 ? 1.0f / m : 0.0f);
  const Color c = s.color;
  Pen pen(s, r);
  // A flat washer round a domed head; light falls on the upper left.
  if (b > 0) {
    Ring(pen.New(), {}, 1 - b, 1);
    pen.Fill(Darken(c, 0.55f));
  }
  Ring(pen.New(), {}, 0.7f, 1 - b);
  pen.Shade(Darken(c, 0.12f), Darken(c, 0.32f));
  Ring(pen.New(), {}, 0.64f, 0.71f);
  pen.Fill(Darken(c, 0.5f));
  // The dome, round, takes its light on screen however the rivet turns.
  pen.New().Circle({}, 0.65f);
  // Absent from layers 0 and 1, where the space inside the ring stays unpainted; layer 2 supplies
  // the dome and its shine.
  pen.GradientFixed(pen.FixedOffset({-0.45f * m, 0.45f * m}), Lighten(c, 0.45f), pen.FixedOffset({0.45f * m, -0.45f * m}),
                    Darken(c, 0.3f));
  if (m > 2.5f) {
    const Vector2 hc = pen.FixedOffset({-0.2f * m, 0.22f * m});
    pen.New().Ellipse(hc, 0.2f, 0.13f);
    pen.FillFixed(Fade(Color::white(), 0.65f));
  }
}

void PaintMotor(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  if (m <= 0) return;
  const float b = std::max(BorderFor(s, 0.15f * m) / m, m > 3 ? 1.0f / m : 0.0f);
  const Color c = s.color;
  Pen pen(s, r);
  auto cog = [](Path& p, float scale, bool ccw) {
    const int teeth = 10;
    const float pitch = 360.0f / float(teeth);
    // Per tooth: root, rise, tip, tip, fall.
    const float prof[][2] = {{-0.5f, 0.8f}, {-0.26f, 0.8f}, {-0.15f, 1.0f}, {0.15f, 1.0f}, {0.26f, 0.8f}};
    p.Begin();
    std::vector<Vector2> pts;
    for (int i = 0; i < teeth; ++i)
      for (auto& q : prof) {
        // Teeth are 36 degrees apart. Tooth 0 has points at -18, -9.36, -5.4, 5.4 and 9.36
        // degrees, and the next tooth's root at 18 closes the gap. Angles rise throughout, so the
        // list is anticlockwise and reversing it gives the hole.
        const float a = (pitch * (float(i) + q[0])) * kDeg2Rad;
        pts.push_back({std::cos(a) * q[1] * scale, std::sin(a) * q[1] * scale});
      }
    if (!ccw) std::reverse(pts.begin(), pts.end());
    for (Vector2 v : pts) p.Add(v);
  };
  if (b > 0) {
    Path& p = pen.New();
    cog(p, 1, true);
    cog(p, 1 - 1.3f * b, false);
    pen.Shade(Darken(c, 0.4f), Darken(c, 0.6f));
  }
  cog(pen.New(), 1 - 1.3f * b, true);
  pen.Shade(Lighten(c, 0.22f), Darken(c, 0.12f));
  // Housing face with four screws, then the shaft.
  Ring(pen.New(), {}, 0.56f, 0.64f);
  pen.Fill(Darken(c, 0.45f));
  pen.New().Circle({}, 0.57f);
  pen.Shade(Darken(c, 0.15f), Darken(c, 0.35f));
  {
    Path& p = pen.New();
    for (int i = 0; i < 4; ++i) {
      const float a = (45.0f + 90.0f * float(i)) * kDeg2Rad;
      p.Circle({std::cos(a) * 0.41f, std::sin(a) * 0.41f}, 0.055f);
    }
    pen.Fill(Darken(c, 0.6f));
  }
  Ring(pen.New(), {}, 0.2f, 0.27f);
  pen.Fill(Darken(c, 0.55f));
  pen.New().Circle({}, 0.21f);
  pen.Shade(Lighten(c, 0.45f), Lighten(c, 0.05f));
  {
    // Shaft key: shows the motor turning.
    Path& p = pen.New();
    p.RoundedRect({0, 0}, {0.3f, 0.07f}, 0.03f, 0);
    pen.Fill(Darken(c, 0.6f));
  }
}

void PaintStar(const ShapeStyle& s) {
  const Vector2 r{std::fabs(s.size.x) / 2, std::fabs(s.size.y) / 2};
  const float m = std::min(r.x, r.y);
  if (m <= 0) return;
  const float b = BorderFor(s, 0.12f * m) / m;
  const Color c = s.color;
  Pen pen(s, r);
  auto star = [](Path& p, float scale, bool ccw, float yShift) {
    p.Begin();
    for (int i = 0; i < 10; ++i) {
      const float a = (90.0f + (ccw ? 36.0f : -36.0f) * float(i)) * kDeg2Rad;
      const float rr = (i % 2 == 0 ? 1.0f : 0.47f) * scale;
      // The shift is added after scaling, so the outline and its smaller copy share one centre and
      // the edge is even on all points.
      p.Add({std::cos(a) * rr, std::sin(a) * rr + yShift});
    }
  };
  // The star's visual centre sits a little below the box centre of its points.
  const float shift = -0.05f;
  // The star's sides lie only about 0.41 of the point radius from its centre, so the points must
  // draw in by 2.2 * b for the sides to move by about 0.9 * b.
  const float inner = 1 - 2.2f * b;
  if (b > 0) {
    Path& p = pen.New();
    star(p, 1, true, shift);
    star(p, inner, false, shift);
    pen.Shade(Darken(c, 0.3f), Darken(c, 0.5f));
  }
  star(pen.New(), inner, true, shift);
  pen.Shade(Lighten(c, 0.3f), Darken(c, 0.08f));
  // Facets: the left half of every point catches the light.
  Path& f = pen.New();
  for (int i = 0; i < 5; ++i) {
    const float a = (90.0f + 72.0f * float(i)) * kDeg2Rad, a2 = a + 36.0f * kDeg2Rad;
    f.Begin();
    f.Add({0, shift});
    f.Add({std::cos(a) * inner, std::sin(a) * inner + shift});
    f.Add({std::cos(a2) * 0.47f * inner, std::sin(a2) * 0.47f * inner + shift});
  }
  pen.Fill(Fade(Color::white(), 0.2f));
}

// --- characters ---

void PaintFigure(const ShapeStyle& s) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  // With w = 40 and h = 80 the head radius is min(18, 24) = 18 and its centre y = 22. The body
  // then runs from -34.4 up to 12.1, well into the head, whose lowest point is at 4, so the two
  // join without a neck.
  const float headR = std::min(0.45f * w, 0.3f * h);
  const Vector2 head{0, h / 2 - headR};
  const float footH = 0.07f * h, bottom = -h / 2 + footH;
  const float bodyW = 0.74f * w, bodyTop = head.y - 0.55f * headR, bodyH = bodyTop - bottom;
  const float b = BorderFor(s, 0.12f * std::min(w, h));
  const Color c = s.color;
  Pen pen(s, {1, 1});
  // Feet peek out under the body.
  Path& feet = pen.New();
  for (float sx : {-1.0f, 1.0f}) feet.Ellipse({sx * 0.2f * w, bottom}, 0.17f * w, footH);
  pen.Shade(Darken(c, 0.35f), Darken(c, 0.6f));
  // Head and body share one path and winding, so their overlap is filled as one shape. The border
  // is the full silhouette with one inset by b painted over it; outlines with holes would draw a
  // line where head and body cross.
  auto silhouette = [&](Path& p, float d) {
    p.Circle(head, headR - d);
    if (bodyH > 2 * d) p.RoundedRect({0, bottom + bodyH / 2}, {bodyW - 2 * d, bodyH - 2 * d}, 0.42f * bodyW - d);
  };
  if (b > 0) {
    silhouette(pen.New(), 0);
    pen.Fill(SpritePainter::BorderColor(c));
  }
  silhouette(pen.New(), b);
  pen.Shade(Lighten(c, 0.22f), Darken(c, 0.15f));
  // A belly patch gives the body a front.
  pen.New().Ellipse({0.08f * w, bottom + bodyH * 0.4f}, 0.2f * w, 0.22f * bodyH);
  pen.Fill(Fade(Lighten(c, 0.35f), 0.45f));
  // Everything below is the face, too small to read on a head under 3 pixels in radius. Parts that
  // must show at every size belong above this return.
  if (headR < 3) return;
  // Face looking ahead (+x): eyes, pupils, smile, a shine on the head.
  const float er = 0.22f * headR;
  Path& eyes = pen.New();
  eyes.Ellipse(head + Vector2{-0.05f * headR, 0.12f * headR}, er, er * 1.25f);
  eyes.Ellipse(head + Vector2{0.45f * headR, 0.12f * headR}, er, er * 1.25f);
  pen.Fill(Color(1, 1, 1, c.a));
  Path& pupils = pen.New();
  pupils.Circle(head + Vector2{0.04f * headR, 0.08f * headR}, er * 0.55f);
  pupils.Circle(head + Vector2{0.54f * headR, 0.08f * headR}, er * 0.55f);
  pen.Fill(Color(0.1f, 0.12f, 0.12f, c.a));
  Path& smile = pen.New();
  smile.Begin();
  smile.Arc(head + Vector2{0.2f * headR, -0.12f * headR}, 0.36f * headR, 0.3f * headR, 200, 340, 10);
  // Runs back from 340 to 200 degrees along a flatter ellipse, closing the lower arc into a
  // crescent.
  smile.Arc(head + Vector2{0.2f * headR, -0.12f * headR}, 0.28f * headR, 0.18f * headR, 340, 200, 10);
  pen.Fill(Fade(Darken(c, 0.65f), 0.9f));
  pen.New().Ellipse(head + Vector2{-0.45f * headR, 0.55f * headR}, 0.25f * headR, 0.14f * headR);
  pen.Fill(Fade(Color::white(), 0.35f));
}

void PaintFinger(const ShapeStyle& s) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const float b = BorderFor(s, 0.06f * std::min(w, h));
  const Color c = s.color;
  const float fr = 0.14f * w, fx = -0.1f * w;
  const Vector2 fistC{0.06f * w, -0.15f * h}, fistS{0.72f * w, 0.4f * h};
  Pen pen(s, {1, 1});
  // Pointing finger, fist and thumb in one path, each shrunk by d on its own, so the border
  // follows their joint outline as in PaintFigure.
  auto hand = [&](Path& p, float d) {
    Capsule(p, {fx, h / 2 - fr}, {fx, fistC.y}, fr - d);
    p.RoundedRect(fistC, {fistS.x - 2 * d, fistS.y - 2 * d}, 0.2f * w - d);
    Capsule(p, {-0.27f * w, fistC.y - 0.06f * h}, {-0.38f * w, fistC.y + 0.09f * h}, 0.1f * w - d);
  };
  if (b > 0) {
    hand(pen.New(), 0);
    pen.Fill(SpritePainter::BorderColor(c));
  }
  hand(pen.New(), b);
  pen.Shade(Lighten(c, 0.22f), Darken(c, 0.1f));
  // Curled fingers beside the pointing one, and its nail.
  Path& k = pen.New();
  for (int i = 0; i < 2; ++i) {
    // Measured down from the top of the fist: with h = 100 that is at 5 and the fist 40 high, so
    // the lines lie at -9.4 and -19.8.
    const float y = fistC.y + fistS.y / 2 - fistS.y * (0.36f + 0.26f * float(i));
    Capsule(k, {fx + fr + 0.02f * w, y}, {fistC.x + fistS.x / 2 - 0.08f * w, y}, std::max(0.5f, 0.012f * h));
  }
  Capsule(k, {fx + fr, fistC.y + fistS.y / 2 - 0.04f * h}, {fx + fr, fistC.y - 0.02f * h}, std::max(0.5f, 0.01f * h));
  pen.Fill(Fade(Darken(c, 0.45f), 0.55f));
  pen.New().RoundedRect({fx, h / 2 - fr - 0.02f * h}, {fr * 1.1f, 0.1f * h}, fr * 0.5f);
  pen.Fill(Fade(Color::white(), 0.4f));
  // Sleeve cuff.
  pen.New().RoundedRect({fistC.x, -h / 2 + 0.08f * h}, {0.64f * w, 0.16f * h}, 0.04f * h);
  // Painted last: the cuff reaches up to -0.34h and covers the lower end of the fist at -0.35h.
  pen.Shade(Color(0.97f, 0.97f, 1.0f, c.a), Color(0.74f, 0.77f, 0.84f, c.a));
}

// A flame tongue from x0 towards -x: an outer orange tongue and a hot core, fading towards the tip.
void PaintTongue(Pen& pen, float x0, float len, float half, float alpha) {
  auto tongue = [&](Path& p, float l, float hh) {
    p.Begin();
    p.Add({x0 + 1, hh});
    // Half an ellipse whose far end is the tip: for x0 = 0 and l = 20 its centre is at -9 and its
    // reach 11, ending at -20. The straight part starts 1 pixel beyond x0 so it tucks under
    // whatever the flame comes from.
    p.Arc({x0 - l * 0.45f, 0}, l * 0.55f, hh, 90, 180, 8);
    p.Add({x0 - l, 0});
    p.Arc({x0 - l * 0.45f, 0}, l * 0.55f, hh, 180, 270, 8);
    p.Add({x0 + 1, -hh});
  };
  tongue(pen.New(), len, half);
  pen.Gradient({x0, 0}, Color(1, 0.55f, 0.1f, 0.95f * alpha), {x0 - len, 0}, Color(1, 0.2f, 0.05f, 0));
  tongue(pen.New(), len * 0.6f, half * 0.59f);
  pen.Gradient({x0, 0}, Color(1, 0.98f, 0.75f, alpha), {x0 - len * 0.6f, 0}, Color(1, 0.8f, 0.2f, 0.1f * alpha));
}

void PaintFlame(const ShapeStyle& s) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  Pen pen(s, {1, 1});
  // The extra pixel at the root is allowed for: the tongue runs from w / 2 exactly to -w / 2. Of
  // the style's colour, just the alpha is used.
  PaintTongue(pen, w / 2 - 1, w - 1, h / 2, s.color.a);
}

void PaintJet(const ShapeStyle& s, bool withFlame) {
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const float b = BorderFor(s, 0.08f * std::min(w, h));
  const Color c = s.color;
  const float flameLen = 0.3f * w, nozzleLen = 0.12f * w;
  // For w = 100 the flame takes -50 to -20, the nozzle -20 to -8 and the body -8 to 50. The
  // flame's room is kept without a flame too, so Jet and JetBody place the body alike.
  const float x0 = -w / 2 + flameLen, bodyX0 = x0 + nozzleLen, bodyH = 0.6f * h;
  const Vector2 bodyC{(bodyX0 + w / 2) / 2, 0};
  const Vector2 bodyS{w / 2 - bodyX0, bodyH};
  Pen pen(s, {1, 1});
  if (withFlame) PaintTongue(pen, x0, flameLen, 0.34f * h, c.a);
  // Fins behind the body.
  Path& fins = pen.New();
  // The second fin is a mirror image and so is wound the other way. That is harmless as long as
  // the two do not overlap, where their windings would cancel.
  for (float sy : {1.0f, -1.0f}) {
    fins.Begin();
    fins.Add({bodyX0 + 0.02f * w, sy * 0.2f * h});
    fins.Add({bodyX0 + 0.3f * w, sy * 0.2f * h});
    fins.Add({bodyX0 + 0.06f * w, sy * 0.5f * h});
    fins.Add({bodyX0 - 0.02f * w, sy * 0.5f * h});
  }
  pen.Shade(Darken(c, 0.15f), Darken(c, 0.45f));
  // Nozzle bell.
  Path& nz = pen.New();
  nz.Begin();
  nz.Add({x0, 0.3f * h});
  nz.Add({x0, -0.3f * h});
  nz.Add({bodyX0 + 2, -0.2f * h});
  nz.Add({bodyX0 + 2, 0.2f * h});
  pen.Shade(Color(0.62f, 0.64f, 0.68f, c.a), Color(0.3f, 0.31f, 0.34f, c.a));
  // Body capsule with border, nose band and a porthole.
  const float rr = bodyH / 2;
  if (b > 0) {
    Path& p = pen.New();
    p.RoundedRect(bodyC, bodyS, rr, 0);
    p.RoundedRect(bodyC, {bodyS.x - 2 * b, bodyS.y - 2 * b}, rr - b, 0, false);
    pen.Fill(SpritePainter::BorderColor(c));
  }
  pen.New().RoundedRect(bodyC, {bodyS.x - 2 * b, bodyS.y - 2 * b}, rr - b, 0);
  pen.Shade(Lighten(c, 0.25f), Darken(c, 0.15f));
  pen.New().RoundedRect({bodyC.x, bodyH * 0.22f}, {bodyS.x - 2 * rr * 0.6f, bodyH * 0.14f}, bodyH * 0.07f, 0);
  pen.Fill(Fade(Color::white(), 0.3f));
  const Vector2 port{w / 2 - rr * 1.35f, 0};
  Ring(pen.New(), port, 0.24f * bodyH, 0.32f * bodyH);
  pen.Fill(Darken(c, 0.5f));
  pen.New().Circle(port, 0.25f * bodyH);
  // A gradient of the shape's own space, so the glint turns with the jet, unlike the rivet's dome.
  pen.Gradient(port + Vector2{-0.2f * bodyH, 0.2f * bodyH}, Color(0.8f, 0.93f, 1.0f, c.a), port + Vector2{0.2f * bodyH, -0.2f * bodyH},
               Color(0.25f, 0.45f, 0.65f, c.a));
}

}  // namespace

Color SpritePainter::BorderColor(Color c) { return Darken(c, 0.48f); }

namespace {
// Too small to see, or not a number at all (a broken transform).
bool Drawable(const ShapeStyle& s) {
  // Written as "not at least" so that NaN, which fails every comparison, is rejected as well.
  if (!(std::fabs(s.size.x) >= 0.3f) || !(std::fabs(s.size.y) >= 0.3f) || s.color.a <= 0.002f) return false;
  // One NaN or infinity among the terms makes the whole sum non-finite, so a single test covers
  // them all.
  return std::isfinite(s.size.x + s.size.y + s.center.x + s.center.y + s.rotation + s.border);
}
}  // namespace

void SpritePainter::Paint(const ShapeStyle& s) {
  if (!Drawable(s)) return;
  // Every shape keeps within its turned box; everything but the centre is in the key.
  PictureKey key;
  // Ten of the key's 64 words. A new style field that changes the drawing must be added here and
  // in Place, or a picture made with another value of it would be shown.
  key.Add(int(s.shape));
  key.Add(s.size);
  key.Add(s.rotation);
  key.Add(s.flipX);
  key.Add(s.color);
  key.Add(s.border);
  const float a = s.rotation * kDeg2Rad, cs = std::fabs(std::cos(a)), sn = std::fabs(std::sin(a));
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  // Half the upright box round the turned shape: 40 by 20 at 30 degrees gives 22.32 by 18.66.
  // Anything a painter draws beyond it lies outside the extent promised to the cache.
  const Vector2 half{(w * cs + h * sn) / 2, (w * sn + h * cs) / 2};
  PictureCache::Draw(key, s.center, half, [&s] { PaintNow(s); });
}

void SpritePainter::Place(const ShapeStyle& s) {
  if (!Drawable(s)) return;
  // One picture per shape, size, side and colour, drawn upright; its turn and place are applied
  // when it is placed, and the top light is mixed in row by row there.
  PictureKey key;
  key.Add(int(s.shape));
  key.Add(s.size);
  key.Add(s.flipX);
  key.Add(s.color);
  key.Add(s.border);
  const float w = std::fabs(s.size.x), h = std::fabs(s.size.y);
  const Vector2 half{w / 2, h / 2};
  const float a = s.rotation * kDeg2Rad;
  // How far the shape reaches above and below its centre on screen: the span of its light.
  const float shade = (std::fabs(s.size.x * std::sin(a)) + std::fabs(s.size.y * std::cos(a))) / 2;
  const bool placed = PictureCache::Place(key, half, s.center, s.rotation, shade, [&s, half](int layer) {
    ShapeStyle upright = s;
    upright.rotation = 0;
    upright.center = PictureCache::UprightCenter(half);
    g_layer = layer;
    g_layers = 0;
    PaintNow(upright);
    // Back to direct drawing before returning, since the fallback below and all later direct
    // painting rely on -1.
    g_layer = -1;
    return g_layers;
  });
  if (!placed) PaintNow(s);
}

// Checks the style again because it is also reached without Paint or Place. A shape value with no
// case draws nothing.
void SpritePainter::PaintNow(const ShapeStyle& s) {
  if (!Drawable(s)) return;
  switch (s.shape) {
    case SpriteShape::RoundedBox: PaintBox(s, true); break;
    case SpriteShape::Box: PaintBox(s, false); break;
    case SpriteShape::Circle: PaintCircle(s); break;
    case SpriteShape::Wheel: PaintWheel(s); break;
    case SpriteShape::Bolt: PaintBolt(s); break;
    case SpriteShape::Rivet: PaintRivet(s); break;
    case SpriteShape::Motor: PaintMotor(s); break;
    case SpriteShape::Jet: PaintJet(s, true); break;
    case SpriteShape::JetBody: PaintJet(s, false); break;
    case SpriteShape::Flame: PaintFlame(s); break;
    case SpriteShape::Star: PaintStar(s); break;
    case SpriteShape::Figure: PaintFigure(s); break;
    case SpriteShape::Zone: PaintZone(s); break;
    case SpriteShape::FrameCorner: PaintFrameCorner(s); break;
    case SpriteShape::Finger: PaintFinger(s); break;
  }
}

}  // namespace cw
