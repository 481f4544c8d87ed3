#pragma once
// Shows the level's help figures, and on a pack level whose star needs a trick, a hint.
#include <string>

#include "ui/ButtonClick.h"

namespace cw {

class HelpButton : public ButtonClick {
 public:
  /// Button sound, then ShowHelp.
  void OnButtonClick() override;
  /// Every help figure of the scene fades in over 0.5 s; a pack level's hint text, when it has
  /// one, shows as a toast.
  static void ShowHelp();
  /// The text key of level `level`'s hint.
  static std::string HintKey(int level);
};

}  // namespace cw
