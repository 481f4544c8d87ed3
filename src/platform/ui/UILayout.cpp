/*
 * Computes where each UI object lies on the screen and which alpha, clip and input state it
 * inherits. A canvas gives the root node, and each child node is built from its finished parent
 * node, so parents must come first. Walk goes down a whole canvas and can write the results back
 * to the transforms, while Resolve follows just the chain to one object. Both use the same node
 * builders and so agree on the layout.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/engine/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"

namespace cw {

namespace {

// Copies the parent's state, then applies the object's own group and mask. Nested groups multiply:
// 0.5 inside 0.5 gives alpha 0.25.
void ApplyObjectState(SceneObject* o, const UINode* parent, UINode* n) {
  if (parent) {
    n->alpha = parent->alpha;
    n->blocksRaycasts = parent->blocksRaycasts;
    n->interactable = parent->interactable;
    n->clipped = parent->clipped;
    n->clip = parent->clip;
    // The clip comes from the parent's mask, so a mask limits its descendants but not its own
    // object. Nested masks can only shrink the clip.
    if (parent->masksChildren) {
      const Rect b = UILayout::Bounds(*parent);
      n->clip = n->clipped ? UILayout::Intersect(n->clip, b) : b;
      n->clipped = true;
    }
  }
  if (CanvasGroup* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
    // Resets alpha and input state only; clipping by masks above still holds.
    if (g->ignoreParentGroups) {
      n->alpha = 1;
      n->blocksRaycasts = n->interactable = true;
    }
    n->alpha *= Mathf::Clamp01(g->alpha);
    n->blocksRaycasts = n->blocksRaycasts && g->blocksRaycasts;
    n->interactable = n->interactable && g->interactable;
  }
  RectMask2D* m = o->GetComponent<RectMask2D>();
  n->masksChildren = m && m->enabled();
}

}  // namespace

Vector2 UILayout::ScreenSize() { return {static_cast<float>(Graphics::width()), static_cast<float>(Graphics::height())}; }

// With no frame and no usable reference resolution the result can still be zero.
Vector2 UILayout::CanvasScreen(const Canvas* canvas) {
  const Vector2 s = ScreenSize();
  if (s.x > 0 && s.y > 0) return s;
  if (canvas && canvas->referenceResolution.x > 0 && canvas->referenceResolution.y > 0)
    return canvas->referenceResolution;
  return s;
}

std::vector<Canvas*> UILayout::RootCanvases(const Scene* scene) {
  std::vector<Canvas*> out;
  if (!scene) return out;
  for (Canvas* c : scene->FindObjectsOfType<Canvas>())
    if (c->isRootCanvas()) out.push_back(c);
  // The stable sort leaves canvases with equal sorting order in the order they were found.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

// Puts the local origin at the screen centre. A 2560 x 1440 screen at scale 2 gives the rectangle
// -640, -360, 1280, 720, whose lower left corner maps to pixel 0, 0. The scale must not be zero,
// since the rectangle is divided by it.
UINode UILayout::CanvasNode(Canvas* canvas, Vector2 screen) {
  UINode n;
  n.object = canvas->gameObject();
  n.rectTransform = canvas->GetComponent<RectTransform>();
  n.canvas = canvas;
  const float s = canvas->ScaleFor(screen);
  n.rect = {-screen.x / (2 * s), -screen.y / (2 * s), screen.x / s, screen.y / s};
  n.toScreen = Affine2D::TRS(screen / 2, 0, {s, s});
  ApplyObjectState(n.object, nullptr, &n);
  return n;
}

// The canvas is passed down unchanged, so objects below a nested canvas still report the root one.
UINode UILayout::ChildNode(const UINode& parent, SceneObject* child) {
  UINode n;
  n.object = child;
  n.canvas = parent.canvas;
  n.rectTransform = child->GetComponent<RectTransform>();
  // Must come before ComputeLayout, so that a position taken over from the Transform counts in
  // this layout.
  if (n.rectTransform) n.rectTransform->AdoptTransformMove();
  const RectTransform::Layout l =
      n.rectTransform ? n.rectTransform->ComputeLayout(parent.rect)
                      : RectTransform::ComputeLayout(parent.rect, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  const Transform* t = child->transform();
  const Vector3 ls = t->localScale();
  // The child's own move, turn and scale apply first, then the parent's map to pixels.
  n.toScreen = parent.toScreen * Affine2D::TRS(l.pivotPosition, t->localRotation(), {ls.x, ls.y});
  n.rect = l.rect;
  n.pivotInParent = l.pivotPosition;
  ApplyObjectState(child, &parent, &n);
  return n;
}

void UILayout::WalkChildren(const UINode& parent, const std::function<void(const UINode&)>& visit, bool write) {
  // A copy: a visitor may reorder siblings (raise a control on press).
  const std::vector<Transform*> kids = parent.object->transform()->children();
  for (Transform* t : kids) {
    SceneObject* o = t->gameObject();
    // Checked when each sibling's turn comes, so one that an earlier visit switched off is skipped
    // with its whole subtree.
    if (!o->alive() || !o->activeSelf()) continue;
    UINode n = ChildNode(parent, o);
    if (write) {
      // Written before the visit, so the visitor finds this object and its ancestors already in
      // place. Depth is kept because the layout works only in x and y.
      t->SetLocalPosition({n.pivotInParent.x, n.pivotInParent.y, t->localPosition().z});
      if (n.rectTransform) n.rectTransform->NoteWritten(n.pivotInParent);
    }
    visit(n);
    WalkChildren(n, visit, write);
  }
}

void UILayout::Walk(Canvas* canvas, const std::function<void(const UINode&)>& visit, bool writeTransforms) {
  if (!canvas || !canvas->gameObject()->activeInHierarchy()) return;
  const Vector2 screen = CanvasScreen(canvas);
  UINode root = CanvasNode(canvas, screen);
  if (writeTransforms) {
    // The canvas's own transform maps canvas units to pixels, so a UI object's world position is its pixel.
    Transform* t = root.object->transform();
    const float s = canvas->ScaleFor(screen);
    const Vector3 p = t->position();
    t->SetPosition({screen.x / 2, screen.y / 2, p.z});
    // A parent's scale would multiply this one, so only a canvas at the top of the tree gets it.
    if (!t->parent()) t->SetLocalScale({s, s, 1});
    if (root.rectTransform) {
      root.rectTransform->sizeDelta = {root.rect.width, root.rect.height};
      root.rectTransform->pivot = {0.5f, 0.5f};
    }
  }
  visit(root);
  WalkChildren(root, visit, writeTransforms);
}

// Returns a default node for a null object. A canvas on the object itself counts as part of the
// chain.
UINode UILayout::Resolve(const SceneObject* object) {
  UINode n;
  if (!object) return n;
  // The chain from the outermost canvas (or the top of the tree) down to the object.
  std::vector<SceneObject*> chain;
  size_t canvasAt = std::string::npos;
  for (const Transform* t = object->transform(); t; t = t->parent()) {
    chain.push_back(t->gameObject());
    // Overwritten on the way up, so the outermost canvas wins.
    if (t->gameObject()->GetComponent<Canvas>()) canvasAt = chain.size() - 1;
  }
  // Index of the node already built; the loop below then goes down to the object at index 0. For a
  // button in a panel on a canvas it starts at 2 and adds the panel, then the button.
  size_t i;
  if (canvasAt != std::string::npos) {
    Canvas* c = chain[canvasAt]->GetComponent<Canvas>();
    n = CanvasNode(c, CanvasScreen(c));
    i = canvasAt;
  } else {
    const Vector2 screen = ScreenSize();
    UINode top;
    top.object = nullptr;
    top.rect = {0, 0, screen.x, screen.y};
    n = ChildNode(top, chain.back());
    i = chain.size() - 1;
  }
  while (i-- > 0) n = ChildNode(n, chain[i]);
  return n;
}

// An upright box around the four mapped corners, so a turned rectangle gets a larger one: a 100
// pixel square at 45 degrees is about 141 wide. A turned mask clips to that box.
Rect UILayout::Bounds(const UINode& n) {
  const Rect& r = n.rect;
  const Vector2 c[4] = {n.toScreen.Apply({r.x, r.y}), n.toScreen.Apply({r.x, r.y + r.height}),
                        n.toScreen.Apply({r.x + r.width, r.y + r.height}), n.toScreen.Apply({r.x + r.width, r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vector2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

// Rectangles that do not meet give a zero width or height, never a negative one. Spans 0 to 100
// and 150 to 200 give x 150 and width 0.
Rect UILayout::Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// An empty clip is ruled out before Contains, so its edge cannot count as a hit.
bool UILayout::InsideClip(const UINode& n, Vector2 p) {
  if (!n.clipped) return true;
  return n.clip.width > 0 && n.clip.height > 0 && n.clip.Contains(p);
}

}  // namespace cw
