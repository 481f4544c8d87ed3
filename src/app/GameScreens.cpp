#include "app/GameScreens.h"

#include "app/TestScene.h"

namespace cw {

void GameScreens::RegisterAll() {
  static bool done = false;
  if (done) return;
  done = true;
  TestScene::Register();
}

const char* GameScreens::DefaultScene() { return "TestScene"; }

void GameScreens::SetLaunch(int, bool) {}

long GameScreens::DefaultHeadlessFrames() { return 1; }

bool GameScreens::QuitRequested(int*) { return false; }

}  // namespace cw
