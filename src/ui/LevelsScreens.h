#pragma once
// On the object holding every level button: numbers the buttons 1, 2, 3 ... in the order they
// stand in the layout, so the layout alone decides which button is which level.
#include "platform/engine/Component.h"

namespace cw {

class LevelsScreens : public Component {
 public:
  void Awake() override;
};

}  // namespace cw
