#pragma once
// A glowing frame round one control, drawn over it while shown; it follows the control.
#include <string>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace cw {

class RectTransform;

class ControlHighlight : public Graphic {
 public:
  Ref<RectTransform> target;
  /// The control by name, looked up when `target` is empty (controls made after the build).
  std::string targetName;
  /// Canvas units the frame stands off the control.
  float padding = 8;

  ControlHighlight() { raycastTarget = false; }
  void Draw(const GraphicDraw& d) override;
};

}  // namespace cw
