#pragma once
// A piece that only the level editor shows (the camera frame of a custom level): elsewhere its
// sprites are switched off when the scene starts, also when undo builds it again.
#include "platform/engine/Component.h"

namespace cw {

class EditorMarker : public Component {
 public:
  void Start() override;
};

}  // namespace cw
