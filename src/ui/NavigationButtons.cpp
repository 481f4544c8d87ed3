#include "ui/NavigationButtons.h"

#include <memory>

#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/ObjectsHolder.h"
#include "persistence/CustomLevel.h"
#include "persistence/SlotsCommon.h"
#include "persistence/SolutionStorage.h"
#include "platform/render/Camera.h"
#include "ui/SandboxMain.h"
#include "ui/ScreenLoader.h"
#include "audio/SoundManager.h"

namespace cw {

namespace {

CustomLevel& CurrentLevel() {
  return GameManager::CustomLevelInMaking();
}

// The editor's view goes with the level, for the play screen and the way back.
void KeepEditorView(CustomLevel& level) {
  if (const Camera* cam = Camera::main())
    level.view = CustomLevel::View{Vector2(cam->transform()->position()), cam->orthographicSize};
}

// A run leaves the parts where the run took them (and frozen after a win): they go back to
// where it started first, as the return to build mode would put them.
void BackToBuildPlaces() {
  const GameController* gc = GameController::instance();
  if (!gc || gc->isBuildMode) return;
  if (ObjectsHolder* holder = ObjectsHolder::instance()) holder->Restore();
}

}  // namespace

void SandBoxButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load(NavigationScenes::kSandboxScene);
}

void LevelBuilderButton::OnButtonClick() {
  SoundManager::Button();
  ScreenLoader::Load(NavigationScenes::kLevelEditorScene);
}

void ExitSandbox::OnButtonClick() {
  if (ScreenLoader::loading()) return;
  BackToBuildPlaces();
  SolutionStorage::SaveSandboxSolution(SlotsCommon::SanboxLastSolution2FileName());
  SoundManager::Button();
  ScreenLoader::Load(NavigationScenes::kStartScene);
}

void PlayCustomButton::OnButton() {
  if (ScreenLoader::loading()) return;
  SoundManager::Button();
  CustomLevel& level = CurrentLevel();
  level.GetLevel();
  // The editor shows the parts too; what the maker changed there is what the play screen gets.
  level.GetSolution();
  KeepEditorView(level);
  ScreenLoader::Load(NavigationScenes::kCustomPlayScene);
}

void ToLevelBuilderButton::OnButtonClick() {
  if (ScreenLoader::loading()) return;
  SoundManager::Button();
  // After a run the machine was taken as the run started: parts lost during it come back too.
  const GameController* gc = GameController::instance();
  if (!gc || gc->isBuildMode) CurrentLevel().GetSolution();
  ScreenLoader::Load(NavigationScenes::kLevelEditorScene);
}

void ExitLevelBuilder::OnButtonClick() {
  if (ScreenLoader::loading()) return;
  SoundManager::Button();
  CustomLevel& level = CurrentLevel();
  level.GetLevel();
  level.GetSolution();
  KeepEditorView(level);
  ScreenLoader::Load(NavigationScenes::kStartScene);
}

void ToMainButton::OnButtonClick() {
  SoundManager::Button();
  if (SandboxMain* m = SandboxMain::instance()) m->ShowMain();
}
void SlotsButton::OnButtonClick() {
  SoundManager::Button();
  if (SandboxMain* m = SandboxMain::instance()) m->ShowSlots();
}
void BuildButton::OnButtonClick() {
  SoundManager::Button();
  if (SandboxMain* m = SandboxMain::instance()) m->ShowBuild();
}
void EnvironmentButton::OnButtonClick() {
  SoundManager::Button();
  if (SandboxMain* m = SandboxMain::instance()) m->ShowEnveronment();
}

}  // namespace cw
