#include "ui/StartPlayButton.h"

#include "game/PlayerData.h"
#include "platform/engine/Scene.h"
#include "ui/ScreenLoader.h"
#include "audio/SoundManager.h"

namespace cw {

std::string StartPlayButton::NextScene() {
  // A build without the tutorial screen goes straight to the levels rather than nowhere.
  if (PlayerData::isTutorial().val() && SceneManager::Has(kTutorialScene)) return kTutorialScene;
  return kLevelsScene;
}

void StartPlayButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load(NextScene());
}

}  // namespace cw
