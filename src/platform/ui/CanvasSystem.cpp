/*
 * Lays out the UI canvases of a scene, passes pointer input on, draws the graphics and finds what
 * lies under a screen point. PreUpdate lays out first and then processes events; Draw walks the
 * canvases again and sends each visible graphic to the renderer. Raycast collects exact hits and,
 * when touchTarget is positive, may put a nearby control from Controls in front of them. Raycast
 * and Controls count nodes in the same way over the same walk, so their order numbers can be
 * compared to tell which lies on top.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace cw {

Scene* CanvasSystem::scene() const { return scene_ ? scene_ : SceneManager::Current(); }

CanvasSystem* CanvasSystem::Current() {
  Scene* s = SceneManager::Current();
  return s ? s->GetSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::Layout() const {
  for (Canvas* c : UILayout::RootCanvases(scene())) UILayout::Walk(c, [](const UINode&) {}, true);
}

void CanvasSystem::PreUpdate() {
  // Comes before the events so that they are processed against this frame's layout.
  Layout();
  events_.Process(*this);
}

void CanvasSystem::Draw() {
  if (!Display::isOpen()) return;
  for (Canvas* canvas : UILayout::RootCanvases(scene())) {
    // `clipOn` and `clip` mirror what was last given to Graphics, so the clip is changed only when
    // a graphic needs a different one. It is removed after the walk, so the next canvas starts
    // unclipped.
    bool clipOn = false;
    Rect clip;
    UILayout::Walk(
        canvas,
        [&](const UINode& n) {
          if (n.clipped && (n.clip.width <= 0 || n.clip.height <= 0)) return;  // scrolled out of sight
          bool drawn = false;
          GraphicDraw d;
          for (auto& c : n.object->components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g) continue;
            if (n.clipped != clipOn || (n.clipped && !(n.clip.x == clip.x && n.clip.y == clip.y &&
                                                       n.clip.width == clip.width && n.clip.height == clip.height))) {
              if (n.clipped)
                Graphics::SetClip(n.clip);
              else
                Graphics::ClearClip();
              clipOn = n.clipped;
              clip = n.clip;
            }
            // Placement is worked out once, at the node's first active graphic, and shared by its
            // other graphics.
            if (!drawn) {
              d = Graphic::MakeDraw(n);
              // A broken placement (a NaN from outside) draws nothing rather than garbage.
              if (!std::isfinite(d.center.x) || !std::isfinite(d.center.y) || !std::isfinite(d.size.x) ||
                  !std::isfinite(d.size.y) || !std::isfinite(d.rotation))
                return;
            }
            drawn = true;
            g->Draw(d);
          }
        },
        true);
    if (clipOn) Graphics::ClearClip();
  }
}

// Least width and height of a control's touch box, in the same screen units as its drawn box. At 0
// or below, boxes do not grow and only exact hits count.
float CanvasSystem::touchTarget = 0;

namespace {

// Pressing, clicking or starting a drag makes an object a control; a component that handles none
// of these does not.
bool AnswersPointer(const SceneObject* o) {
  for (auto& c : o->components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    auto* h = dynamic_cast<const PointerHandler*>(c.get());
    if (h && (h->HandlesPointer(PointerEvent::Down) || h->HandlesPointer(PointerEvent::Click) ||
              h->HandlesPointer(PointerEvent::BeginDrag)))
      return true;
  }
  return false;
}

Graphic* HitGraphic(const UINode& n) {
  for (auto& c : n.object->components()) {
    if (!c->alive() || !c->isActiveAndEnabled()) continue;
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->raycastTarget) return g;
  }
  return nullptr;
}

// The overlap of two boxes. Boxes that are apart give a zero size rather than a negative one:
// spans 0 to 10 and 20 to 30 give x 20, width 0.
Rect Cut(const Rect& b, const Rect& c) {
  const float x0 = std::max(b.x, c.x), y0 = std::max(b.y, c.y);
  const float x1 = std::min(b.x + b.width, c.x + c.width), y1 = std::min(b.y + b.height, c.y + c.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Zero inside the box, otherwise the distance to its nearest edge or corner. For a box from x 10
// to 30 and a point at x 35, dx is the largest of -25, 0 and 5.
float DistanceTo(const Rect& b, Vector2 p) {
  const float dx = std::max({b.x - p.x, 0.0f, p.x - (b.x + b.width)});
  const float dy = std::max({b.y - p.y, 0.0f, p.y - (b.y + b.height)});
  return std::sqrt(dx * dx + dy * dy);
}

// Looks at strict ancestors only, so an object does not hold itself, and a null `o` gives false.
bool Holds(const SceneObject* above, const SceneObject* o) {
  for (const Transform* t = o ? o->transform()->parent() : nullptr; t; t = t->parent())
    if (t->gameObject() == above) return true;
  return false;
}

// Strict comparisons: boxes that merely share an edge do not overlap, so Controls still divides
// the space between them.
bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// [from, from + size) grown to `want` about its middle, kept inside [lo, hi], never smaller than itself.
void Span(float from, float size, float want, float lo, float hi, float* outFrom, float* outSize) {
  // For from 100, size 20, want 48, lo 90 and hi 400, the centred span is 86 to 134. It starts
  // below lo, so it slides to 90 to 138 and keeps its full 48.
  float s = from + size / 2 - want / 2, e = s + want;
  if (s < lo) s = lo, e = std::min(hi, s + want);
  if (e > hi) e = hi, s = std::max(lo, e - want);
  // Limits tighter than the original span must not cut into it, so the result always covers what
  // is drawn.
  s = std::min(s, from);
  e = std::max(e, from + size);
  *outFrom = s;
  *outSize = e - s;
}

}  // namespace

bool CanvasSystem::IsControl(const SceneObject* object) {
  // Climbs through the parents, so a label inside a button counts as a control. A null object
  // gives false.
  for (const SceneObject* o = object; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
    if (AnswersPointer(o)) return true;
  return false;
}

// The first pass gathers the visible box of each control in walk order; the second enlarges the
// touch boxes. `out` and `screens` run in parallel and must be filtered together.
std::vector<ControlBox> CanvasSystem::Controls() const {
  std::vector<ControlBox> out;
  std::vector<Rect> screens;
  size_t order = 0;
  // Maps a control's object to its slot in `out`. A part finds its control here only if the
  // control was visited earlier in the walk.
  std::map<const SceneObject*, size_t> index;
  auto join = [](Rect& a, const Rect& b) {
    // An empty box is replaced rather than joined; otherwise its corner at 0,0 would stretch the
    // result to the screen's origin.
    if (a.width <= 0 || a.height <= 0) return void(a = b);
    const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    a = {x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
  };
  for (Canvas* canvas : UILayout::RootCanvases(scene())) {
    const Vector2 screen = UILayout::CanvasScreen(canvas);
    UILayout::Walk(
        canvas,
        [&](const UINode& n) {
          // Counted before any early return, exactly as in Raycast. Skipping a node in only one of
          // the two would make the comparison of their order numbers wrong.
          ++order;
          if (!n.blocksRaycasts) return;
          const bool control = AnswersPointer(n.object);
          Graphic* g = HitGraphic(n);
          if (control) {
            index[n.object] = out.size();
            out.push_back({n.object, {}, {}, g, n.rectTransform, canvas, order});
            screens.push_back(Rect{0, 0, screen.x, screen.y});
          }
          if (!g) return;
          // A control's box is where it is hit: its own graphic and those of the parts it is made of.
          size_t at = out.size();
          if (control) {
            at = index[n.object];
          } else {
            // Stops at the nearest ancestor that is a control, so a button inside a scroll view
            // keeps its own parts. A graphic with no such ancestor belongs to no control and is
            // left out.
            for (const Transform* t = n.object->transform()->parent(); t && at == out.size(); t = t->parent())
              if (auto it = index.find(t->gameObject()); it != index.end()) at = it->second;
            if (at == out.size()) return;
          }
          const Rect whole = Graphic::MakeDraw(n).box;
          // Only the part that shows counts: the box is cut to the screen and then to the clip,
          // and a part wholly outside adds nothing.
          Rect box = Cut(whole, Rect{0, 0, screen.x, screen.y});
          if (n.clipped) box = Cut(box, n.clip);
          if (box.width <= 0 || box.height <= 0) return;
          ControlBox& c = out[at];
          // A control without a raycast graphic of its own borrows that of its first visible part,
          // which Raycast then reports with it.
          if (!c.graphic) c.graphic = g;
          join(c.drawn, box);
          c.touch = c.drawn;
          // The half pixel absorbs rounding: a height of 40 cut to 39.8 still counts as whole, one
          // cut to 30 does not.
          if (n.clipped && (box.width < whole.width - 0.5f || box.height < whole.height - 0.5f)) c.partlyScrolled = true;
        },
        false);
  }
  // Controls that show nothing a finger can hit are not shown controls.
  std::vector<ControlBox> shown;
  std::vector<Rect> shownScreens;
  // Done before the growing, so that hidden controls do not hold back their neighbours.
  for (size_t i = 0; i < out.size(); ++i)
    if (out[i].drawn.width > 0 && out[i].drawn.height > 0) shown.push_back(out[i]), shownScreens.push_back(screens[i]);
  out.swap(shown);
  screens.swap(shownScreens);
  const float least = touchTarget;
  if (least <= 0) return out;
  // Each box grows to the least size, but ends halfway to a neighbour's drawn box (so a tap
  // goes to the nearer control) and at the screen's edge, moving off that side where it can.
  for (size_t i = 0; i < out.size(); ++i) {
    const Rect& a = out[i].drawn;
    const float w = std::max(a.width, least), h = std::max(a.height, least);
    // The box the control would have if nothing limited it, centred on what is drawn. It serves
    // below to tell which neighbours are in the way.
    const float gx0 = a.x + a.width / 2 - w / 2, gx1 = gx0 + w;
    const float gy0 = a.y + a.height / 2 - h / 2, gy1 = gy0 + h;
    float loX = screens[i].x, hiX = screens[i].x + screens[i].width;
    float loY = screens[i].y, hiY = screens[i].y + screens[i].height;
    for (size_t j = 0; j < out.size(); ++j) {
      const Rect& b = out[j].drawn;
      // Boxes that overlap, or whose objects hold one another, have no gap to split, so they do
      // not limit each other.
      if (i == j || Overlap(a, b) || Holds(out[i].gameObject, out[j].gameObject) ||
          Holds(out[j].gameObject, out[i].gameObject))
        continue;
      const float gapX = std::max(b.x - (a.x + a.width), a.x - (b.x + b.width));
      const float gapY = std::max(b.y - (a.y + a.height), a.y - (b.y + b.height));
      // The axis with the wider gap is the one that separates the two boxes. With a from x 0 to 40
      // and b from 60 to 100 in the same row, gapX is 20 and gapY negative, so a may grow right to
      // 50, halfway.
      if (gapX >= gapY) {
        // A neighbour whose rows the grown box would not reach sets no limit; the other branch
        // does the same with columns.
        if (!(b.y < gy1 && b.y + b.height > gy0)) continue;
        if (b.x >= a.x + a.width)
          hiX = std::min(hiX, (a.x + a.width + b.x) / 2);
        else
          loX = std::max(loX, (b.x + b.width + a.x) / 2);
      } else {
        if (!(b.x < gx1 && b.x + b.width > gx0)) continue;
        if (b.y >= a.y + a.height)
          hiY = std::min(hiY, (a.y + a.height + b.y) / 2);
        else
          loY = std::max(loY, (b.y + b.height + a.y) / 2);
      }
    }
    Rect& t = out[i].touch;
    Span(a.x, a.width, w, loX, hiX, &t.x, &t.width);
    Span(a.y, a.height, h, loY, hiY, &t.y, &t.height);
  }
  return out;
}

// Returns the hits with the topmost first, at most one for each node.
std::vector<RaycastResult> CanvasSystem::Raycast(Vector2 p) const {
  std::vector<RaycastResult> out;
  size_t top = 0, order = 0;
  for (Canvas* canvas : UILayout::RootCanvases(scene())) {
    UILayout::Walk(
        canvas,
        [&](const UINode& n) {
          ++order;
          if (!n.blocksRaycasts || !UILayout::InsideClip(n, p)) return;
          Affine2D inv;
          // A node scaled to zero has no inverse map and cannot be hit.
          if (!n.toScreen.Invert(&inv)) return;
          const Vector2 local = inv.Apply(p);
          for (auto& c : n.object->components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->HitTest(local, n.rect)) continue;
            out.push_back({n.object, g, n.rectTransform, canvas});
            // Ends as the order of the last node hit, which is the topmost one; it stays 0 when
            // nothing was hit, below the first control's order.
            top = order;
            break;
          }
        },
        false);
  }
  // Drawn last is on top.
  std::reverse(out.begin(), out.end());
  if (touchTarget <= 0) return out;
  // A finger's near miss: the control whose touch box holds the point, if it is drawn above what
  // the finger landed on (a tutorial's mask keeps what it covers), and the finger did not land on
  // another control, unless that one holds it (a scroll view's margin beside its items).
  SceneObject* landed = out.empty() ? nullptr : out.front().gameObject;
  const bool onControl = landed && IsControl(landed);
  const ControlBox* best = nullptr;
  float bestDistance = 0;
  // Held in a local because `best` points into it until the result has been built.
  const std::vector<ControlBox> controls = Controls();
  for (const ControlBox& c : controls) {
    // A control whose own graphic is the topmost hit has an order equal to `top` and is skipped,
    // as it already leads the list.
    if (c.order <= top || !c.touch.Contains(p) || (onControl && !Holds(landed, c.gameObject))) continue;
    const float d = DistanceTo(c.drawn, p);
    // At equal distance the control found first in the walk stays.
    if (!best || d < bestDistance) best = &c, bestDistance = d;
  }
  // Goes in front of the exact hits, which stay in the list behind it.
  if (best) out.insert(out.begin(), RaycastResult{best->gameObject, best->graphic, best->rectTransform, best->canvas});
  return out;
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(Vector2 screenPoint) {
  Scene* s = SceneManager::Current();
  if (!s) return {};
  if (CanvasSystem* cs = s->GetSystem<CanvasSystem>()) return cs->Raycast(screenPoint);
  return {};
}

// Uses the same hits as Raycast, so with a positive touchTarget a near miss beside a control can
// count as over the UI.
bool CanvasSystem::IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

// Names need not be unique: the first match whose centre is on screen and inside its clip wins. If
// none is visible, the centre of the first laid-out match is given and the result is still true,
// so true does not mean the point can be tapped. On false `screenPoint` is left untouched, and it
// may be null.
bool CanvasSystem::FindControlCenter(std::string_view objectName, Vector2* screenPoint) {
  Scene* s = SceneManager::Current();
  if (!s) return false;
  bool found = false;
  Vector2 first;
  for (SceneObject* o : s->objects()) {
    if (o->name() != objectName || !o->activeInHierarchy()) continue;
    const UINode n = UILayout::Resolve(o);
    if (!n.canvas || !n.canvas->isActiveAndEnabled()) continue;
    const Vector2 c = n.toScreen.Apply(n.rect.center());
    const Vector2 screen = UILayout::CanvasScreen(n.canvas);
    const bool visible = Rect{0, 0, screen.x, screen.y}.Contains(c) && UILayout::InsideClip(n, c);
    if (visible) {
      if (screenPoint) *screenPoint = c;
      return true;
    }
    if (!found) first = c;
    found = true;
  }
  if (found && screenPoint) *screenPoint = first;
  return found;
}

}  // namespace cw
