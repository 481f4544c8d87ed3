#include "game/LevelsSceneController.h"

namespace cw {

void LevelsSceneController::Start() {
  // SoundManager.PlayWait(true) once sound exists
}

void LevelsSceneController::OnDisable() {
  // SoundManager.PlayWait(false) once sound exists
}

}  // namespace cw
