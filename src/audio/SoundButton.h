#pragma once
// The effects switch: a toggle bound to "isSound". A motor hum already running goes on.
#include "platform/engine/Component.h"

namespace cw {

class Toggle;

class SoundButton : public Component {
 public:
  /// The toggle on the same object, taken when created.
  Ref<Toggle> toggle;

  void Awake() override;
  void Start() override;
  void OnValue(bool value);
};

}  // namespace cw
