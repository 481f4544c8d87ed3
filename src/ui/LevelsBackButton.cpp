/*
 * Plays the click sound, then has ScreenLoader load the start scene.
 */
#include "ui/LevelsBackButton.h"

#include "ui/ScreenLoader.h"
#include "audio/SoundManager.h"

namespace cw {

void LevelsBackButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load("StartScene");
}

}  // namespace cw
