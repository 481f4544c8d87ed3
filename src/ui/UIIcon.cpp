/*
 * Draws menu icons from vector shapes. Draw works out the side and colours from the widget's
 * rectangle and calls Paint, for the shadow first and then for the icon. Paint goes through the
 * picture cache under a key of what alters the look, and hands it PaintNow as the way to make the
 * shapes. The shape helpers take unit-square coordinates and turn them into pixels through Frame.
 * Create and AddToButton build the widget itself.
 */
#include "ui/UIIcon.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/render/PictureCache.h"
#include "platform/render/Path.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace cw {

namespace {

// k is the share of brightness taken away, and alpha is kept: with k 0.18 a channel of 0.5 becomes
// 0.41.
Color Darker(Color c, float k) { return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a}; }

// Icons are laid out in a unit square (-0.5 .. 0.5) and mapped to pixels here.
struct Frame {
  Vector2 center;
  float size;
  float rotation;
  // Scales, then turns, then moves. With size 100 and rotation 90, the point (0.5, 0) becomes (50,
  // 0), then (0, 50), and so lands 50 pixels from the center along y.
  Vector2 At(Vector2 u) const {
    const float a = rotation * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const Vector2 p = u * size;
    return {center.x + p.x * cs - p.y * sn, center.y + p.x * sn + p.y * cs};
  }
};

void FillPolygon(const Frame& f, std::initializer_list<Vector2> pts, Color c) {
  std::vector<Vector2> px;
  px.reserve(pts.size());
  for (Vector2 u : pts) px.push_back(f.At(u));
  Graphics::FillPolygon(px, c);
}

// A thick polyline with round joins and caps.
void Stroke(const Frame& f, std::initializer_list<Vector2> pts, float width, Color c) {
  const float w = width * f.size;
  const Vector2* prev = nullptr;
  for (const Vector2& u : pts) {
    // The disc at each point rounds both the ends and the corners where two segments meet. The
    // stroke therefore reaches half its width past its points, which a point list must allow for
    // to stay inside the unit square.
    Graphics::FillCircle(f.At(u), w / 2, c);
    if (prev) Graphics::Line(f.At(*prev), f.At(u), w, c);
    prev = &u;
  }
}

void RoundedBar(const Frame& f, Vector2 c, Vector2 size, float radius, Color col) {
  Graphics::FillRoundedRect(f.At(c), size * f.size, radius * f.size, f.rotation, col);
}

void Star(Path& p, const Frame& f, float outer, float inner) {
  p.Begin();
  for (int i = 0; i < 10; ++i) {
    const float a = (90.0f + 36.0f * float(i)) * kDeg2Rad;
    const float r = i % 2 == 0 ? outer : inner;
    p.Add(f.At({std::cos(a) * r, std::sin(a) * r - 0.03f}));
  }
}

void Cog(const Frame& f, int teeth, Color c) {
  // A count of 0 would divide by zero below. Counts outside the range are drawn as 5 or 40 teeth.
  teeth = std::clamp(teeth, 5, 40);
  Path p;
  p.SetDetail(f.size);
  p.Begin();
  const float pitch = 360.0f / float(teeth);
  const float tip = 0.5f, root = 0.39f;
  for (int i = 0; i < teeth; ++i) {
    const float a = pitch * float(i);
    auto polar = [&](float deg, float r) {
      const float rad = deg * kDeg2Rad;
      p.Add(f.At({std::cos(rad) * r, std::sin(rad) * r}));
    };
    // With 10 teeth the pitch is 36 degrees: a tooth rises from -9.72 to -5.76, stays at the tip
    // until 5.76 and is back at the root at 9.72. The next one starts at 26.28, and the loop below
    // adds root points at 13.86, 18 and 22.14 between them.
    polar(a - pitch * 0.27f, root);
    polar(a - pitch * 0.16f, tip);
    polar(a + pitch * 0.16f, tip);
    polar(a + pitch * 0.27f, root);
    // The root between two teeth follows the circle.
    for (int k = 1; k <= 3; ++k) polar(a + pitch * (0.27f + 0.46f * float(k) / 4.0f), root);
  }
  // The hole is a second contour of the same path rather than a disc painted on top, so the
  // background shows through it.
  p.Circle(f.At({0, 0}), 0.15f * f.size, false);
  Graphics::FillPath(p, c);
  // A ring between the hole and the teeth, as on a machined wheel.
  Graphics::FillRing(f.At({0, 0}), 0.29f * f.size, 0.045f * f.size, Darker(c, 0.18f));
}

void Lock(const Frame& f, Color c) {
  Path shackle;
  shackle.SetDetail(f.size);
  shackle.Begin();
  const Vector2 hub{0, 0.1f};
  const float ro = 0.24f, ri = 0.145f;
  shackle.Add(f.At({ro, -0.02f}));
  // The shackle is one closed outline: over the outer arc from right to left, then back over the
  // inner arc. Walking both arcs in the same direction would make the outline cross itself.
  for (int i = 0; i <= 12; ++i) {
    const float a = 180.0f * float(i) / 12.0f * kDeg2Rad;
    shackle.Add(f.At({hub.x + std::cos(a) * ro, hub.y + std::sin(a) * ro}));
  }
  shackle.Add(f.At({-ro, -0.02f}));
  shackle.Add(f.At({-ri, -0.02f}));
  for (int i = 12; i >= 0; --i) {
    const float a = 180.0f * float(i) / 12.0f * kDeg2Rad;
    shackle.Add(f.At({hub.x + std::cos(a) * ri, hub.y + std::sin(a) * ri}));
  }
  shackle.Add(f.At({ri, -0.02f}));
  Graphics::FillPath(shackle, Darker(c, 0.12f));
  // Drawn after the shackle to cover its feet: the body reaches up to -0.2 + 0.27 = 0.07, while
  // the feet end at -0.02.
  RoundedBar(f, {0, -0.2f}, {0.74f, 0.54f}, 0.1f, c);
  const Color hole = Darker(c, 0.55f);
  Graphics::FillCircle(f.At({0, -0.15f}), 0.075f * f.size, hole);
  FillPolygon(f, {{-0.04f, -0.17f}, {0.04f, -0.17f}, {0.055f, -0.33f}, {-0.055f, -0.33f}}, hole);
}

void Restart(const Frame& f, Color c) {
  const float r = 0.3f, t = 0.13f;
  const float a0 = 120, a1 = 400;  // anticlockwise from upper left round to upper right
  Path p;
  p.Begin();
  // 28 steps over 280 degrees put a point every 10 degrees. The outer edge runs at 0.3 + 0.065 =
  // 0.365 and the way back at 0.235, which closes the band and leaves 80 degrees open at the top.
  const int n = 28;
  for (int i = 0; i <= n; ++i) {
    const float a = (a0 + (a1 - a0) * float(i) / float(n)) * kDeg2Rad;
    p.Add(f.At({std::cos(a) * (r + t / 2), std::sin(a) * (r + t / 2)}));
  }
  for (int i = n; i >= 0; --i) {
    const float a = (a0 + (a1 - a0) * float(i) / float(n)) * kDeg2Rad;
    p.Add(f.At({std::cos(a) * (r - t / 2), std::sin(a) * (r - t / 2)}));
  }
  Graphics::FillPath(p, c);
  // The head sits on the start of the ring and points back along it (clockwise): "go round again".
  const float a = a0 * kDeg2Rad;
  const Vector2 at{std::cos(a) * r, std::sin(a) * r};
  const Vector2 along{std::sin(a), -std::cos(a)};  // clockwise tangent
  const Vector2 across{std::cos(a), std::sin(a)};
  const float h = 0.2f;
  FillPolygon(f, {at + across * h, at - across * h, at - along * (h * 1.1f)}, c);
}

}  // namespace

void UIIcon::Paint(IconKind kind, Vector2 center, float size, float rotation, Color c, int teeth) {
  // The negated comparison also rejects a NaN size, which a plain size <= 0.5 would let through.
  if (!(size > 0.5f) || c.a <= 0) return;
  PictureKey key;
  // The center stays out of the key, so the same icon in several places can share one picture. Any
  // new parameter that changes the look must be added, or a picture made for another value could
  // be shown.
  key.Add(int(kind));
  key.Add(size);
  key.Add(c);
  key.Add(teeth);
  // A turning icon (the title's cog) is one upright picture placed turned; a window that shows
  // frames as textures takes a picture of each turn instead, which it can show.
  if (rotation != 0 && !Display::gpu()) {
    // The icon itself needs half its side, 0.5, so 0.55 leaves a margin of 5 pixels on each side
    // at size 100. The key holds no rotation at this point, so every angle asks for the same
    // upright picture.
    const Vector2 half{size * 0.55f, size * 0.55f};
    const bool placed = PictureCache::Place(key, half, center, rotation, 0, [&](int) {
      PaintNow(kind, PictureCache::UprightCenter(half), size, 0, c, teeth);
      return 0;
    });
    if (placed) return;
  }
  // Every icon keeps within its square; turned, within the square's diagonal.
  key.Add(rotation);
  // Half the diagonal of a square is 0.707 of its side, so 0.75 covers any angle: 75 pixels
  // against 70.7 at size 100.
  const float half = size * 0.75f;
  PictureCache::Draw(key, center, {half, half}, [&] { PaintNow(kind, center, size, rotation, c, teeth); });
}

void UIIcon::PaintNow(IconKind kind, Vector2 center, float size, float rotation, Color c, int teeth) {
  const Frame f{center, size, rotation};
  // There is no default case, so a kind added to the enum draws nothing until it gets a case here.
  switch (kind) {
    case IconKind::Star:
      Graphics::DrawShape(SpriteShape::Star, center, {size, size}, rotation, c, false, std::max(1.0f, size * 0.05f));
      break;
    case IconKind::StarSlot: {
      Path p;
      Star(p, f, 0.5f, 0.235f);
      Graphics::FillPath(p, c);
      break;
    }
    case IconKind::Cog: Cog(f, teeth, c); break;
    case IconKind::Lock: Lock(f, c); break;
    case IconKind::Check: Stroke(f, {{-0.3f, 0.02f}, {-0.09f, -0.2f}, {0.32f, 0.24f}}, 0.15f, c); break;
    case IconKind::Play: FillPolygon(f, {{-0.26f, -0.36f}, {0.38f, 0}, {-0.26f, 0.36f}}, c); break;
    case IconKind::Pause:
      RoundedBar(f, {-0.16f, 0}, {0.2f, 0.7f}, 0.05f, c);
      RoundedBar(f, {0.16f, 0}, {0.2f, 0.7f}, 0.05f, c);
      break;
    case IconKind::Restart: Restart(f, c); break;
    case IconKind::Levels:
      // Centers at -0.28, 0 and 0.28 with squares 0.2 wide leave gaps of 0.08 and put the outer
      // edge at 0.38.
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          RoundedBar(f, {-0.28f + 0.28f * float(i), -0.28f + 0.28f * float(j)}, {0.2f, 0.2f}, 0.05f, c);
      break;
    case IconKind::Back: Stroke(f, {{0.1f, 0.3f}, {-0.2f, 0}, {0.1f, -0.3f}}, 0.16f, c); break;
    case IconKind::ArrowLeft: Stroke(f, {{0.12f, 0.34f}, {-0.2f, 0}, {0.12f, -0.34f}}, 0.2f, c); break;
    case IconKind::ArrowRight: Stroke(f, {{-0.12f, 0.34f}, {0.2f, 0}, {-0.12f, -0.34f}}, 0.2f, c); break;
    case IconKind::Next:
      FillPolygon(f, {{-0.32f, -0.34f}, {0.16f, 0}, {-0.32f, 0.34f}}, c);
      RoundedBar(f, {0.26f, 0}, {0.13f, 0.68f}, 0.04f, c);
      break;
    // A disc looks the same at any angle, so the frame is not needed.
    case IconKind::Dot: Graphics::FillCircle(center, size / 2, c); break;
    case IconKind::Sandbox:
      Stroke(f, {{-0.26f, 0.16f}, {-0.14f, 0.36f}, {0.14f, 0.36f}, {0.26f, 0.16f}}, 0.07f, c);
      // The rim spans 0.09 to 0.19 in y, overlapping the handle's ends at 0.16 and the bucket's
      // top at 0.1 so that the three pieces join.
      RoundedBar(f, {0, 0.14f}, {0.72f, 0.1f}, 0.04f, c);
      FillPolygon(f, {{-0.3f, 0.1f}, {0.3f, 0.1f}, {0.22f, -0.36f}, {-0.22f, -0.36f}}, c);
      break;
    case IconKind::Editor:
      // The pencil, tip down to the left, over the line it draws.
      FillPolygon(f, {{-0.24f, -0.1f}, {-0.12f, -0.22f}, {0.3f, 0.2f}, {0.18f, 0.32f}}, c);
      FillPolygon(f, {{-0.24f, -0.1f}, {-0.12f, -0.22f}, {-0.3f, -0.28f}}, c);
      RoundedBar(f, {0.24f, 0.26f}, {0.1f, 0.1f}, 0.03f, c);
      RoundedBar(f, {0.05f, -0.38f}, {0.6f, 0.07f}, 0.03f, c);
      break;
  }
}

UIIcon* UIIcon::Create(Transform* parent, const std::string& name, IconKind kind, Color color) {
  if (!parent) {
    Log::Warn("UIIcon %s: no parent", name.c_str());
    return nullptr;
  }
  SceneObject* o = parent->gameObject()->scene()->CreateObject(name, parent);
  o->AddComponent<RectTransform>();
  UIIcon* icon = o->AddComponent<UIIcon>();
  icon->kind = kind;
  icon->color = color;
  icon->raycastTarget = false;
  return icon;
}

UIIcon* UIIcon::AddToButton(Button* button, IconKind kind, float size) {
  if (!button) return nullptr;
  Transform* t = button->transform();
  const RectTransform* rt = button->GetComponent<RectTransform>();
  const float w = rt ? rt->sizeDelta.x : 200;
  // Icon and label read as one group near the middle rather than icon at the edge.
  const float pad = std::max(12.0f, w * 0.11f);
  // For a button 200 wide and an icon of 40, pad is 22: the label starts at 62 and stops 11 short
  // of the right edge. Below a width of about 109 the minimum pad of 12 applies.
  UIIcon* icon = Create(t, "Icon", kind);
  icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {pad, 0}, {size, size});
  icon->shadowColor = Color(0, 0, 0, 0.25f);
  icon->shadowOffset = {0, -2};
  // The label is found by its child name; a button without a "Text" child just gets the icon.
  if (Transform* label = t->Find("Text"))
    if (auto* lr = label->gameObject()->GetComponent<RectTransform>()) lr->Stretch(pad + size, 4, pad * 0.5f, 4);
  return icon;
}

void UIIcon::Draw(const GraphicDraw& d) {
  // A 120 by 80 rectangle at iconScale 0.5 gives a side of 40. A negative iconScale counts as 0,
  // which Paint skips.
  const float side = std::min(std::fabs(d.size.x), std::fabs(d.size.y)) * std::max(0.0f, iconScale);
  const float alpha = d.node.alpha;
  // The shadow fades with the icon's own alpha: an invisible icon casts none.
  Color shadow = Modulate(shadowColor, alpha);
  // With color.a at 0.5 a shadow alpha of 0.25 drops to 0.125. The clamp keeps an alpha above 1
  // from strengthening the shadow.
  shadow.a *= Mathf::Clamp01(color.a);
  if (shadow.a > 0) {
    // The offset is in canvas units, so it is converted to screen units to keep its proportion to
    // the icon at any canvas scale.
    const Vector2 off = d.node.toScreen.ApplyVector(shadowOffset);
    // The star draws its own shading; its shadow is a flat silhouette.
    const IconKind k = kind == IconKind::Star ? IconKind::StarSlot : kind;
    Paint(k, d.center + off, side, d.rotation, shadow, teeth);
  }
  Paint(kind, d.center, side, d.rotation, DrawColor(alpha), teeth);
}

}  // namespace cw
