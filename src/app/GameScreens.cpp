/*
 * Forwards the app's start, language and exit calls to the screens and the level check, and passes
 * a run or a machine on through RunRecorder. The two hand-offs leave their data in shared state,
 * so they belong before the screen that uses it is built.
 */
#include "app/GameScreens.h"

#include <string>

#include "app/GameStateSections.h"
#include "app/TestScene.h"
#include "content/Screens.h"
#include "game/LevelCheck.h"
#include "game/GameManager.h"
#include "game/RunRecorder.h"
#include "online/CommunityLevels.h"
#include "persistence/CustomLevel.h"
#include "text/LocalizationText.h"

namespace cw {

void GameScreens::RegisterAll() {
  static bool done = false;
  // done is set before the registrations run, so a second call, even from inside one of them,
  // returns at once.
  if (done) return;
  done = true;
  TestScene::Register();
  Screens::RegisterAll();
  GameStateSections::Register();
}

const char* GameScreens::DefaultScene() {
  // Static, so the pointer from c_str stays valid after the call; the name is fetched once, on the
  // first call.
  static const std::string name = Screens::DefaultScene();
  return name.c_str();
}

void GameScreens::SetLaunch(int level, bool check, bool replay) { Screens::SetLaunch(level, check, replay); }

void GameScreens::EndLaunch() { Screens::EndLaunch(); }

void GameScreens::HandOffRun(const RunRecord& run, bool headless) {
  RunRecorder::Handoff h;
  h.machine = run.machine;
  h.run = run;
  h.headless = headless;
  // The replay builds its own machine in place of the stored one.
  RunRecorder::HandOff(std::move(h));
  // A custom level travels inside the run and is published through GameManager. For a level of the
  // pack curCustomLevel is left as it was.
  if (run.level <= 0) {
    auto level = std::make_shared<CustomLevel>();
    level->level = run.customLevel;
    GameManager::curCustomLevel = level;
  }
}

const char* GameScreens::CustomRunScene() { return CommunityLevels::kPlayScene.c_str(); }

void GameScreens::HandOffMachine(const std::string& machine) {
  RunRecorder::Handoff h;
  h.machine = machine;
  RunRecorder::HandOff(std::move(h));
}

void GameScreens::SetCheckHand(int delay, int drag) { LevelCheck::SetHand(delay, drag); }

void GameScreens::SetLanguage(const std::string& lang) { Screens::SetLanguage(lang); }

std::string GameScreens::Languages() {
  std::string out;
  for (const std::string& c : LocalizationText::Languages()) out += (out.empty() ? "" : " ") + c;
  return out;
}

long GameScreens::DefaultHeadlessFrames() { return Screens::DefaultHeadlessFrames(); }

void GameScreens::BeforeExit() { Screens::BeforeExit(); }

bool GameScreens::QuitRequested(int* exitCode) { return Screens::QuitRequested(exitCode); }

}  // namespace cw
