#pragma once
// An axis-aligned extent of an object in world units, read by the camera's framing of the machine.
#include "platform/engine/Component.h"

namespace cw {

class ObjectRegion : public Component {
 public:
  /// x: left, y: top, z: bottom, w: right.
  struct Corners {
    float x = 0, y = 0, z = 0, w = 0;
  };
  /// The base reports (0, 0, 0, 0).
  virtual Corners GetCorners() const { return {}; }
};

}  // namespace cw
