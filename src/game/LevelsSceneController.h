#pragma once
// The level selection screen plays the waiting loop instead of the music while it is open.
#include "platform/engine/Component.h"

namespace cw {

class LevelsSceneController : public Component {
 public:
  void Start() override;
  /// The screen is left: the music comes back.
  void OnDisable() override;
};

}  // namespace cw
