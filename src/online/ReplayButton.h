#pragma once
// Opens the game's page of replays in the system browser.
#include "platform/engine/Component.h"

namespace cw {

class ReplayButton : public Component {
 public:
  void OnButton();
};

}  // namespace cw
