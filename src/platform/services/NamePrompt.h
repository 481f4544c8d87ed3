#pragma once
// The sign-in prompt of the game services: asks for the player's name over the current screen.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class TextField;

class NamePrompt : public Component {
 public:
  /// Shows the prompt; `done` gets the name, or null when cancelled or the screen is left.
  /// False (and no call) when there is no screen to ask on.
  static bool Ask(std::function<void(const std::string*)> done);
  void OnOk();
  void OnCancel();
  void OnDestroy() override;

 private:
  void Finish(const std::string* name);
  std::function<void(const std::string*)> done_;
  Ref<TextField> field_;
};

}  // namespace cw
