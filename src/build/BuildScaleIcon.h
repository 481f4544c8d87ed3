#pragma once
// The scale frame of a block or wheel: four corner handles joined by four edge lines, shown
// while the object is selected or resized.
#include "build/HandleView.h"

namespace cw {

class BuildScaleIcon : public HandleView {
 public:
  // The corners carry the touch handles; they are also the object's corner points.
  Ref<SpriteRenderer> leftUp;
  Ref<SpriteRenderer> leftDown;
  Ref<SpriteRenderer> rightUp;
  Ref<SpriteRenderer> rightDown;
  Ref<SpriteRenderer> lineUp;
  Ref<SpriteRenderer> lineDown;
  Ref<SpriteRenderer> lineLeft;
  Ref<SpriteRenderer> lineRight;

  BuildScaleIcon();
  /// Builds `icons`: the four corners, then the four lines, in field order.
  void Awake() override;

  void MoveView();
  void RotateView();
  void ScaleView();
  void SelectedView();
  void UnselectedView();
};

}  // namespace cw
