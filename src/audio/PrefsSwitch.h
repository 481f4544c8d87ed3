#pragma once
// A toggle on the same object bound to one preference flag: it shows the flag when the screen
// starts and hands every change to OnValue.
#include "platform/engine/Component.h"

namespace cw {

class BoolPrefs;
class Toggle;

class PrefsSwitch : public Component {
 public:
  /// The toggle on the same object, taken when created.
  Ref<Toggle> toggle;

  void Awake() override;
  void Start() override;
  virtual void OnValue(bool value) = 0;

 protected:
  virtual BoolPrefs& flag() = 0;
};

}  // namespace cw
