#pragma once
// The effects switch: a toggle bound to "isSound". A motor hum already running goes on.
#include "audio/PrefsSwitch.h"

namespace cw {

class SoundButton : public PrefsSwitch {
 public:
  void OnValue(bool value) override;

 protected:
  BoolPrefs& flag() override;
};

}  // namespace cw
