#pragma once
// The canvas layout walk shared by drawing, ray casts and rectangle queries: each visited object
// gets its local-to-screen map, its rectangle, its inherited alpha, ray-cast and clip state.
#include <functional>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/ui/Affine2D.h"

namespace cw {

class Canvas;
class RectTransform;
class Scene;
class SceneObject;

struct UINode {
  SceneObject* object = nullptr;
  RectTransform* rectTransform = nullptr;  ///< null: laid out as filling its parent
  Canvas* canvas = nullptr;                ///< the root canvas; null off any canvas
  Affine2D toScreen;                       ///< local space (origin at the pivot) to pixels
  Rect rect;                               ///< local rectangle, canvas units
  Vector2 pivotInParent;                   ///< the pivot in the parent's local space
  float alpha = 1;                         ///< product of the canvas groups above
  bool blocksRaycasts = true;
  bool interactable = true;
  bool clipped = false;  ///< drawing and hits are limited to `clip` (pixels)
  Rect clip;
  bool masksChildren = false;
};

class UILayout {
 public:
  /// Size of the frame being drawn, in pixels.
  static Vector2 ScreenSize();
  /// The pixels a canvas lays out in: the frame, or with no frame (tests of game logic without a
  /// display) its reference resolution.
  static Vector2 CanvasScreen(const Canvas* canvas);
  /// Enabled canvases on active objects with no canvas above them, in drawing order
  /// (sorting order, then creation order).
  static std::vector<Canvas*> RootCanvases(const Scene* scene);
  static UINode CanvasNode(Canvas* canvas, Vector2 screen);
  static UINode ChildNode(const UINode& parent, SceneObject* child);
  /// Visits the canvas and every active object below it, parents first, siblings in order.
  /// With `writeTransforms` each Transform's local position (and the canvas's scale) follows the layout.
  static void Walk(Canvas* canvas, const std::function<void(const UINode&)>& visit, bool writeTransforms);
  /// One object's node through its parent chain (active or not); off a canvas the parent is the screen.
  static UINode Resolve(const SceneObject* object);
  /// Screen bounds of a node's rectangle.
  static Rect Bounds(const UINode& n);
  static Rect Intersect(const Rect& a, const Rect& b);
  /// False when the node is clipped away entirely, or clipped at the pixel.
  static bool InsideClip(const UINode& n, Vector2 screenPoint);

 private:
  static void WalkChildren(const UINode& parent, const std::function<void(const UINode&)>& visit, bool write);
};

}  // namespace cw
