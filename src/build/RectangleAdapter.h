#pragma once
// Fits the box collider of its object to the drawn size of the sprite on the same object.
#include "platform/engine/Component.h"

namespace cw {

class RectangleAdapter : public Component {
 public:
  void Start() override;
};

}  // namespace cw
