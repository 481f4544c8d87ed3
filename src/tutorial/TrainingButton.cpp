/*
 * Plays the click sound, then loads the scene named by kScene.
 */
#include "tutorial/TrainingButton.h"

#include "ui/ScreenLoader.h"
#include "ui/UISound.h"

namespace cw {

void TrainingButton::OnButtonClick() {
  UISound::Button();
  ScreenLoader::Load(kScene);
}

}  // namespace cw
