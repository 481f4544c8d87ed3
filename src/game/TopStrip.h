#pragma once
// A strip drawn along the top edge of its parent's sprite (the turf on the ground), fitted once
// the parent's drawn size is known, so that a piece of any length keeps it.
#include "platform/engine/Component.h"

namespace cw {

class TopStrip : public Component {
 public:
  /// Strip height in world units; its top sits on the parent's top edge.
  float height = 0.45f;

  void Start() override;
};

}  // namespace cw
