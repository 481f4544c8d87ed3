/*
 * Lays out, draws and hit-tests the UI under a scene's root canvases by walking their nodes.
 * PreUpdate does the layout before it processes pointer events, so a press is tested against
 * current positions. Raycast reverses the order of the walk, which puts the topmost hit first. The
 * static helpers look at the current scene, whichever scene a given system belongs to.
 */
#include "platform/ui/CanvasSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILayout.h"

namespace cw {

Scene* CanvasSystem::scene() const { return scene_ ? scene_ : SceneManager::Current(); }

CanvasSystem* CanvasSystem::Current() {
  Scene* s = SceneManager::Current();
  return s ? s->GetSystem<CanvasSystem>() : nullptr;
}

void CanvasSystem::Layout() const {
  // The visitor is empty because the walk is run for its own layout work.
  for (Canvas* c : UILayout::RootCanvases(scene())) UILayout::Walk(c, [](const UINode&) {}, true);
}

void CanvasSystem::PreUpdate() {
  Layout();
  events_.Process(*this);
}

void CanvasSystem::Draw() {
  if (!Display::isOpen()) return;
  for (Canvas* canvas : UILayout::RootCanvases(scene())) {
    // `clipOn` and `clip` mirror what Graphics was last given, so the clip changes only when a
    // graphic needs a different one.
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
            if (!drawn) {
              // Made once per node, at its first active graphic, and shared by the node's other
              // graphics.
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
    // The next canvas starts with `clipOn` false, so a clip left on here would cut off its
    // unclipped graphics.
    if (clipOn) Graphics::ClearClip();
  }
}

std::vector<RaycastResult> CanvasSystem::Raycast(Vector2 p) const {
  std::vector<RaycastResult> out;
  for (Canvas* canvas : UILayout::RootCanvases(scene())) {
    UILayout::Walk(
        canvas,
        [&](const UINode& n) {
          if (!n.blocksRaycasts || !UILayout::InsideClip(n, p)) return;
          Affine2D inv;
          // A node scaled to zero has no inverse and cannot be hit.
          if (!n.toScreen.Invert(&inv)) return;
          // Testing in local space lets a rotated or scaled control use its plain rectangle.
          const Vector2 local = inv.Apply(p);
          for (auto& c : n.object->components()) {
            if (!c->alive() || !c->isActiveAndEnabled()) continue;
            auto* g = dynamic_cast<Graphic*>(c.get());
            if (!g || !g->raycastTarget || !g->HitTest(local, n.rect)) continue;
            out.push_back({n.object, g, n.rectTransform, canvas});
            // One accepting graphic is enough, so an object appears at most once per walk visit.
            break;
          }
        },
        false);
  }
  // Drawn last is on top.
  std::reverse(out.begin(), out.end());
  return out;
}

std::vector<RaycastResult> CanvasSystem::RaycastAll(Vector2 screenPoint) {
  Scene* s = SceneManager::Current();
  if (!s) return {};
  if (CanvasSystem* cs = s->GetSystem<CanvasSystem>()) return cs->Raycast(screenPoint);
  return {};
}

bool CanvasSystem::IsPointerOverUI(Vector2 screenPoint) { return !RaycastAll(screenPoint).empty(); }

// Several objects may share the name. The first whose centre is on screen and inside its clip
// wins; without one, the first active match is used, so true does not mean the point is visible.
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
      // If the first match is scrolled out of sight and the second is visible, the second's centre
      // is returned.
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
