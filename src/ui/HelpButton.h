#pragma once
// Shows the level's help figures.
#include "ui/ButtonClick.h"

namespace cw {

class HelpButton : public ButtonClick {
 public:
  /// Button sound, then ShowHelp.
  void OnButtonClick() override;
  /// Every help figure of the scene fades in over 0.5 s.
  static void ShowHelp();
};

}  // namespace cw
