#pragma once
// The main menu's way into the first tutorial, at any time.
#include <string>

#include "ui/ButtonClick.h"

namespace cw {

class TrainingButton : public ButtonClick {
 public:
  static inline const std::string kScene = "TrainingScene1";
  void OnButtonClick() override;
};

}  // namespace cw
