#include "content/Screens.h"

#include <cctype>
#include <cstdio>

#include "audio/SoundManager.h"
#include "build/Snapping.h"
#include "core/ShiftControll.h"
#include "content/screens/CommunityScene.h"
#include "content/screens/CustomScreens.h"
#include "online/CommunityLevels.h"
#include "content/screens/LevelsScene.h"
#include "content/screens/PlayScene.h"
#include "content/screens/StartScene.h"
#include "content/screens/TutorialScreens.h"
#include "content/templates/BuildObjectTemplates.h"
#include "content/templates/FigureTemplates.h"
#include "content/templates/LevelFigureTemplates.h"
#include "game/GameController.h"
#include "game/LevelCheck.h"
#include "game/MachineStore.h"
#include "core/PlayState.h"
#include "game/RunRecorder.h"
#include "game/SeededRandom.h"
#include "platform/engine/Scene.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIText.h"
#include "text/Localization.h"
#include "text/LocalizationText.h"
#include "text/Localize.h"
#include "ui/Dialog.h"
#include "ui/NoticeBanner.h"
#include "ui/ScreenLoader.h"

namespace cw {

namespace {

// Every screen starts with the object that picks the language, before anything is built, so
// that texts built with the screen already read the chosen language; and every screen carries
// the band that tells the player of a save or level that went wrong.
void Register(const std::string& name, void (*build)(Scene&)) {
  SceneManager::Register(name, [build](Scene& s) {
    PlayState::Begin(s);
    Screens::Fresh();
    Localization::AddTo(s);
    // Every screen holds a sound manager: the first one the run opens stays, later ones go.
    SoundManager::Create(s);
    build(s);
    NoticeBanner::Create(&s);
  });
}

}  // namespace

void Screens::RegisterAll() {
  // A factory text with words in it is a key; numbers and signs stay as they are.
  UIFactory::onText = [](UIText* t) {
    if (LocalizationText::HasWords(t->text)) Localize::Add(t);
  };
  UIFactory::translate = [](const std::string& key) { return LocalizationText::GetText(key); };
  BuildObjectTemplates::RegisterAll();
  LevelFigureTemplates::RegisterAll();
  FigureTemplates::RegisterAll();
  Register(PlayScene::kName, &PlayScene::Build);
  Register(StartScene::kName, &StartScene::Build);
  Register(LevelsScene::kName, &LevelsScene::Build);
  Register(TutorialScreens::kTrainingScene, &TutorialScreens::BuildTrainingScene);
  Register(TutorialScreens::kButtonsHelpScene, &TutorialScreens::BuildButtonsHelpScene);
  Register(CustomScreens::kSandboxScene, &CustomScreens::BuildSandbox);
  Register(CustomScreens::kLevelEditorScene, &CustomScreens::BuildLevelEditor);
  Register(CustomScreens::kCustomPlayScene, &CustomScreens::BuildCustomPlay);
  Register(CommunityLevels::kScene, &CommunityScene::Build);
  Register(CommunityLevels::kPlayScene, &CustomScreens::BuildCommunityPlay);
}

void Screens::Fresh() {
  Snapping::toggled = false;
  Snapping::snappedFrame = -1;
  ShiftControll::Reset();
  Dialog::ResetOrder();
  LevelCheck::Reset();
  // Glass breaks the same on a level however the player came to it.
  SeededRandom::Shared().Seed(SeededRandom::kFirstSeed);
  ScreenLoader::Arrive();
}

void Screens::SetLanguage(const std::string& lang) { Localization::commandLine = Localization::Normalize(lang); }

std::string Screens::DefaultScene() { return StartScene::kName; }

void Screens::SetLaunch(int level, bool check, bool replay) {
  launchLevel_ = level > 0 ? level : 0;
  launchCheck_ = check;
  launchReplay_ = replay;
  // The first screen plays the launch's level; a run that names none starts at level 1.
  PlayState::HandOff({launchLevel_ > 0 ? launchLevel_ : 1, nullptr});
}

void Screens::EndLaunch() {
  launchLevel_ = 0;
  launchCheck_ = launchReplay_ = false;
  PlayState::DropHandOff();
}

// levels
// A level check runs until it has its result; the frame count only bounds it.
long Screens::DefaultHeadlessFrames() {
  return launchCheck_ ? long(LevelCheck::kMaxRunTime + 10) * 60 : 1;
}

void Screens::BeforeExit() { MachineStore::Flush(); }

bool Screens::QuitRequested(int* exitCode) {
  if (launchReplay_) return RunRecorder::Finished(exitCode);
  if (!launchCheck_) return false;
  if (LevelCheck::Finished(exitCode)) return true;
  // A screen that plays no level has nothing to check: say so instead of running to the end.
  Scene* s = SceneManager::Current();
  if (s && !s->FindObjectOfType<LevelCheck>(true)) {
    std::fprintf(stderr, "cogwork: --check needs a level screen (--scene %s)\n", PlayScene::kName.c_str());
    if (exitCode) *exitCode = 2;
    return true;
  }
  return false;
}

}  // namespace cw
