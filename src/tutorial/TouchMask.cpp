/*
 * Covers its rectangle against presses and dims it, except inside a set of openings. HitTest
 * (through IsOpenAt) and Draw both take the openings from OpeningRects, so the lit holes and the
 * places that let a press through come from the same rectangles. OpeningRects looks up missing
 * named controls first and then reads the screen rectangles afresh on each call; only the found
 * controls are kept between calls.
 */
#include "tutorial/TouchMask.h"

#include <cmath>

#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/render/Graphics.h"
#include "platform/render/Path.h"
#include "platform/ui/RectTransform.h"

namespace cw {

// Slots in named_ match openingNames by index. A name that finds nothing stays null and is tried
// again on the next call, while a filled slot is not searched for again.
void TouchMask::Resolve() const {
  if (named_.size() != openingNames.size()) named_.resize(openingNames.size());
  for (size_t i = 0; i < openingNames.size(); ++i) {
    if (named_[i]) continue;
    if (SceneObject* o = scene() ? scene()->Find(openingNames[i]) : nullptr) named_[i] = o->GetComponent<RectTransform>();
  }
}

std::vector<Rect> TouchMask::OpeningRects() const {
  Resolve();
  std::vector<Rect> out;
  const RectTransform* own = rectTransform();
  // Canvas units to pixels: the mask spans the canvas, so its scale is the canvas's.
  float scale = 1;
  if (own) {
    const Rect r = own->rect();
    const Rect s = own->screenRect();
    // A mask without width keeps scale 1, which avoids a division by zero.
    if (r.width > 0) scale = s.width / r.width;
  }
  std::vector<const RectTransform*> all;
  for (const Ref<RectTransform>& o : openings) all.push_back(o.get());
  for (const Ref<RectTransform>& o : named_) all.push_back(o.get());
  for (const RectTransform* t : all) {
    // A hidden control makes no opening, so the mask blocks its place too.
    if (!t || !t->gameObject()->activeInHierarchy()) continue;
    Rect s = t->screenRect();
    // For a mask 800 units wide shown 1600 pixels wide, scale is 2: the default padding of 10
    // becomes 20 pixels on each side and 40 on the whole width.
    const float p = padding * scale;
    out.push_back({s.x - p, s.y - p, s.width + 2 * p, s.height + 2 * p});
  }
  return out;
}

bool TouchMask::IsOpenAt(Vector2 screenPoint) const {
  for (const Rect& r : OpeningRects())
    if (r.Contains(screenPoint)) return true;
  return false;
}

bool TouchMask::HitTest(Vector2 local, const Rect& rect) const {
  if (!rect.Contains(local)) return false;
  const RectTransform* own = rectTransform();
  if (!own) return true;
  // The openings are in screen pixels, so the local point is converted before the test.
  return !IsOpenAt(own->localToScreen().Apply(local));
}

void TouchMask::Draw(const GraphicDraw& d) {
  if (!drawn) return;
  const Color dim = DrawColor(1);
  if (dim.a <= 0) return;
  const std::vector<Rect> holes = OpeningRects();
  // The dimmer is one outline with a hole wound the other way round each opening.
  Path path;
  const Rect b = d.box;
  path.Polygon({{b.x, b.y}, {b.x + b.width, b.y}, {b.x + b.width, b.y + b.height}, {b.x, b.y + b.height}});
  for (const Rect& h : holes) {
    const float radius = std::min(h.width, h.height) * 0.25f;
    path.RoundedRect({h.x + h.width / 2, h.y + h.height / 2}, {h.width, h.height}, radius, 0, false);
  }
  Graphics::FillPath(path, dim);
  // A rim that breathes, so the eye finds the opening.
  const float pulse = 0.5f + 0.5f * std::sin(float(Time::unscaledTime) * 4.0f);
  for (const Rect& h : holes) {
    const float radius = std::min(h.width, h.height) * 0.25f;
    // As pulse runs from 0 to 1, the rim's box grows by 2 to 6 pixels and its line thickens from 3
    // to 5.
    const float grow = 2 + 4 * pulse;
    Graphics::StrokeRoundedRect({h.x + h.width / 2, h.y + h.height / 2}, {h.width + grow, h.height + grow},
                                radius + grow / 2, 3 + 2 * pulse, 0, rimColor.WithAlpha(rimColor.a * (0.6f + 0.4f * pulse)));
  }
}

}  // namespace cw
