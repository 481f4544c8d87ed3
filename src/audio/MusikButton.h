#pragma once
// The music switch: a toggle bound to "isMusik".
#include "audio/PrefsSwitch.h"

namespace cw {

class MusikButton : public PrefsSwitch {
 public:
  void OnValue(bool value) override;

 protected:
  BoolPrefs& flag() override;
};

}  // namespace cw
