#pragma once
// The level selection's back button: to the main menu.
#include "ui/ButtonClick.h"

namespace cw {

class LevelsBackButton : public ButtonClick {
 public:
  void OnButtonClick() override;
};

}  // namespace cw
