#pragma once
// The rectangle of a UI object inside its parent's: anchors, pivot, anchored position and size.
// The object's Transform adds local rotation and scale about the pivot. Its local position is the
// pivot in the parent's space, written by the canvas layout; moving it (SetLocalPosition,
// SetPosition, a MoveLocal tween) moves anchoredPosition by as much at the next layout.
#include <array>

#include "platform/engine/Component.h"
#include "platform/ui/Affine2D.h"

namespace cw {

class Canvas;

class RectTransform : public Component {
 public:
  /// Where the rectangle's corners hang in the parent's rectangle, as fractions of it.
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  /// The point (fraction of this rectangle) that anchoredPosition places and rotation turns about.
  Vector2 pivot{0.5f, 0.5f};
  /// The pivot's offset from the anchors' reference point, in canvas units.
  Vector2 anchoredPosition;
  /// Size added to the distance between the anchors (the size itself for point anchors).
  Vector2 sizeDelta{100, 100};

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  /// Fills the parent, inset by the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  /// Point anchors and pivot at `anchor` (e.g. {0.5, 1} top centre), then position and size.
  void Place(Vector2 anchor, Vector2 position, Vector2 size);

  /// Placement inside a parent rectangle (both in the parent's local space, origin at its pivot).
  struct Layout {
    Rect rect;              ///< this rectangle, local space: origin at the pivot
    Vector2 pivotPosition;  ///< the pivot in the parent's local space
  };
  Layout ComputeLayout(const Rect& parentRect) const;
  static Layout ComputeLayout(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                              Vector2 anchoredPosition, Vector2 sizeDelta);

  /// This rectangle in its own space (origin at the pivot), canvas units; from the current frame size.
  Rect rect() const;
  /// Local space to screen pixels (origin bottom-left) through the parent chain and the canvas scale.
  Affine2D localToScreen() const;
  /// Corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector2, 4> GetWorldCorners() const;
  /// Axis-aligned bounds of the corners, in pixels.
  Rect screenRect() const;
  Vector2 screenCenter() const;
  /// Screen pixels to local space; false when the rectangle is flattened (zero scale).
  bool ScreenPointToLocal(Vector2 screenPoint, Vector2* local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;
  /// The outermost canvas above (or on) this object; null when it is not on a canvas.
  Canvas* rootCanvas() const;

 private:
  friend class UILayout;
  /// Takes up a move of the Transform's local position made since the layout last wrote it.
  void AdoptTransformMove();
  void NoteWritten(Vector2 local) {
    written_ = local;
    hasWritten_ = true;
  }
  Vector2 written_;
  bool hasWritten_ = false;
};

}  // namespace cw
