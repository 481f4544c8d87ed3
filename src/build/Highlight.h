#pragma once
// On each body (and the background panel): lets other parts ask its build object to show or
// drop a highlight, and flashes the sprite while an error state is bound to it.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;

class Highlight : public Component {
 public:
  Ref<SpriteRenderer> spriteRenderer;
  Color errorColor{1, 0, 0, 1};
  /// Seconds of the colour tween into the flash.
  float errorFlashTime = 0.2f;
  /// The colour to return to after a flash.
  Color curColor;

  void Awake() override;

  /// Sends "HighlightView" (true) or "UnselectedView" (false) to the build object's root.
  void DoHighlight(bool isHighlight);

  bool errorState() const { return errorState_; }
  /// Turning it on starts the flash; turning it off ends it; the same value does nothing.
  void SetErrorState(bool on);

 private:
  Routine coFlash();
  bool errorState_ = false;
};

}  // namespace cw
