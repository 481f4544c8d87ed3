#include "tutorial/TrainingButton.h"

#include "ui/ScreenLoader.h"
#include "audio/SoundManager.h"

namespace cw {

void TrainingButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load(kScene);
}

}  // namespace cw
