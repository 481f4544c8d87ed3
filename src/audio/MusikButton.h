#pragma once
// The music switch: a toggle bound to "isMusik".
#include "platform/engine/Component.h"

namespace cw {

class Toggle;

class MusikButton : public Component {
 public:
  /// The toggle on the same object, taken when created.
  Ref<Toggle> toggle;

  void Awake() override;
  void Start() override;
  void OnValue(bool value);
};

}  // namespace cw
