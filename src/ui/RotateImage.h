#pragma once
// Spins its object clockwise at 30 degrees per second (waiting indicators).
#include "platform/engine/Component.h"

namespace cw {

class RotateImage : public Component {
 public:
  Vector3 rotationEuler{0, 0, 0};

  void Update() override;
};

}  // namespace cw
