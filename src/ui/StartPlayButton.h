#pragma once
// The main menu's play button: the first tutorial on the first start, the level selection after.
#include <string>

#include "ui/ButtonClick.h"

namespace cw {

class StartPlayButton : public ButtonClick {
 public:
  static inline const std::string kTutorialScene = "TrainingScene1";
  static inline const std::string kLevelsScene = "LevelsScene";

  void OnButtonClick() override;
  /// Where the button leads now: the tutorial while it has not been started (and exists).
  static std::string NextScene();
};

}  // namespace cw
