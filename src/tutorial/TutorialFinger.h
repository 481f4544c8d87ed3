#pragma once
// The pointing finger: its tip at the object's pivot, nodding towards what it points at. With a
// drag target it slides from its place to the target again and again instead (a drag to make).
#include "platform/engine/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Graphic.h"

namespace cw {

class RectTransform;

class TutorialFinger : public Graphic {
 public:
  /// Where a shown drag ends, in world units (used while `dragToWorld` is set).
  Vector2 dragTarget;
  bool dragToWorld = false;
  /// Seconds of one slide.
  float dragTime = 1.6f;

  void Draw(const GraphicDraw& d) override;

  /// Puts the finger's tip on the centre of `target` and gives it the target's rotation (unless
  /// `keepRotation`); the finger and the target may hang anywhere on the canvas. The tip stays
  /// on the target while it moves (a strip that is still sliding in).
  void PlaceOn(const RectTransform* target, bool keepRotation = false);
  void LateUpdate() override;

 private:
  void MoveTo(const RectTransform* target);
  Ref<RectTransform> target_;
};

}  // namespace cw
