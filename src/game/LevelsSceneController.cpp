/*
 * Turns the sound manager's waiting loop on at start and off on disable, if there is one.
 */
#include "game/LevelsSceneController.h"

#include "audio/SoundManager.h"

namespace cw {

void LevelsSceneController::Start() {
  if (SoundManager* s = SoundManager::instance()) s->PlayWait(true);
}

void LevelsSceneController::OnDisable() {
  if (SoundManager* s = SoundManager::instance()) s->PlayWait(false);
}

}  // namespace cw
