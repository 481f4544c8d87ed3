#pragma once
// One page dot: a tap glides the level pages to its page.
#include "platform/engine/Component.h"

namespace cw {

class PointMenu : public Component {
 public:
  /// The dot's index (its page), set by MenuPoints.
  int number = 0;

  /// Wires the click of the button on this object.
  void Start() override;
  void OnClick();
};

}  // namespace cw
