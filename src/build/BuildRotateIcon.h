#pragma once
// The rotate handle of a block: a knob on a short stalk to its right, shown while the block is
// selected or turned.
#include "build/HandleView.h"

namespace cw {

class BuildRotateIcon : public HandleView {
 public:
  /// The knob (carries the touch handle).
  Ref<SpriteRenderer> icon;
  /// The stalk.
  Ref<SpriteRenderer> line;

  BuildRotateIcon();
  /// Builds `icons`: icon, line.
  void Awake() override;

  void MoveView();
  void RotateView();
  void ScaleView();
  void SelectedView();
  void UnselectedView();
};

}  // namespace cw
