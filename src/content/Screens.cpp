#include "content/Screens.h"

#include "content/screens/LevelsScene.h"
#include "content/screens/PlayScene.h"
#include "content/screens/StartScene.h"
#include "content/templates/BuildObjectTemplates.h"
#include "content/templates/LevelFigureTemplates.h"
#include "game/GameController.h"
#include "platform/engine/Scene.h"

namespace cw {

void Screens::RegisterAll() {
  BuildObjectTemplates::RegisterAll();
  LevelFigureTemplates::RegisterAll();
  SceneManager::Register(PlayScene::kName, &PlayScene::Build);
  SceneManager::Register(StartScene::kName, &StartScene::Build);
  SceneManager::Register(LevelsScene::kName, &LevelsScene::Build);
}

std::string Screens::DefaultScene() { return StartScene::kName; }

void Screens::SetLaunch(int level, bool check) {
  launchLevel_ = level > 0 ? level : 0;
  launchCheck_ = check;
  // The level screen plays the static current level.
  if (launchLevel_ > 0) GameController::curLevel = launchLevel_;
}

long Screens::DefaultHeadlessFrames() { return 1; }

bool Screens::QuitRequested(int* exitCode) { return false; }

}  // namespace cw
