#pragma once
// Keeps a UI rectangle over a place of the play field (a point and a size in world units), so
// that a finger or a mask opening can aim at something that is not a control.
#include "platform/engine/Component.h"

namespace cw {

class WorldPointAnchor : public Component {
 public:
  Vector2 world;
  Vector2 worldSize{1, 1};

  void Start() override { Follow(); }
  void LateUpdate() override { Follow(); }
  /// Moves the rectangle to where the camera shows the place now.
  void Follow();
};

}  // namespace cw
