#include "game/GameController.h"

#include "audio/SoundManager.h"
#include <algorithm>
#include <cmath>

#include "build/BuildObject.h"
#include "build/BuildObjectHelper.h"
#include "build/MainIcon.h"
#include "build/ObjectRegion.h"
#include "platform/render/Display.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/PanelTween.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "build/ColorSheme.h"
#include "camera/CameraController.h"
#include "camera/ScreenshotController.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "core/Messages.h"
#include "game/GameManager.h"
#include "game/LevelLoader.h"
#include "game/LevelsPackManager.h"
#include "game/ObjectsHolder.h"
#include "game/PlayTimer.h"
#include "game/PlayerData.h"
#include "game/RunRecorder.h"
#include "persistence/CustomLevel.h"
#include "persistence/PlayerSolution.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"

namespace cw {

void GameController::Awake() {
  inputSystem = GetComponent<InputSystem>();
  colorSheme = &ColorSheme::Game();
}

void GameController::Start() {
  PlayState::TakeHandOff();
  UndoneManager::Reset();
  hasRecord = false;
  GameManager::CustomLevelInMaking();
  if (trainingLevel > 0) {
    curLevel = trainingLevel;
    LevelLoader::LoadLevel(curLevel, false);
  } else if (isSanboxScene) {
    // the sandbox rebuilds its last machine itself
  } else if (isCustomPlayScene) {
    SolutionStorage::ClearSolution();
    GameManager::curCustomLevel->BuildLevel();
    // A run to replay brings its own machine.
    if (!RunRecorder::BuildHandedMachine() && isFromLevelBuilder) GameManager::curCustomLevel->BuildSolution();
    CustomPlayStart(true);
    // Undo stops at the level as it opened.
    UndoneManager::Reset();
  } else if (isLevelBuilder) {
    SolutionStorage::ClearSolution();
    GameManager::curCustomLevel->BuildLevel();
    // The parts made in the play screen come back too, so the maker sees (and saves) them.
    GameManager::curCustomLevel->BuildSolution();
    ShowMakersView();
    UndoneManager::Reset();
  } else {
    // Whatever route led here (the level selection, the win dialog, the command line), the
    // level on screen is the one the pack records when it is won.
    PlayerData::PlayLevel(curLevel);
    LevelLoader::LoadLevel(curLevel, true);
    if (RunRecorder::BuildHandedMachine()) {
      // A run to replay or a shared machine, in place of the stored one.
      UndoneManager::Step();
    } else if (GameManager::curLevelsPack) {
      // The machine as the player last left it on this level (every change is stored, a
      // restart included) becomes an undo step; with none stored (or a damaged one) the scene
      // is as the reset recorded it, and no step repeats it.
      const SolutionStorage::PartLimits limits = PartLimits();
      if (PlayerSolution::LoadLevel(curLevel, &limits)) UndoneManager::Step();
    }
  }
}

SolutionStorage::PartLimits GameController::PartLimits() {
  // A player's part the strip does not offer may not be built at all.
  SolutionStorage::PartLimits limits;
  for (BuildObjectType t : kPlayerParts) limits[t] = 0;
  for (const GameLevel::Tool& tool : LevelLoader::LevelTools()) limits[tool.type] = tool.countObjects;
  return limits;
}

void GameController::OnGameModeButton() {
  // A won level stays as it ended: a return to build mode would rebuild the end zone and the
  // stars under the running end sequence.
  if (isWin) return;
  // The check has already reported the error, moved the camera and selected the object.
  if (isBuildMode && BuildObjectHelper::CheckForErrors()) return;
  isBuildMode = !isBuildMode;
  Messages::Toast(isBuildMode ? "Build Mode" : "Simulation Mode");
  if (controls.showMode) controls.showMode(isBuildMode);
  if (isBuildMode)
    EnterBuildMode();
  else
    EnterSimulationMode();
}

void GameController::EnterSimulationMode() {
  if (PlayTimer* timer = PlayTimer::instance()) timer->Show(true);
  if (ObjectsHolder* holder = ObjectsHolder::instance()) holder->Save();
  BuildObjectHelper::ResetAllState(nullptr);
  // A replayed machine is not the player's until they take it over.
  if (GameManager::curLevelsPack && !isSanboxScene && !isCustomPlayScene && !isLevelBuilder && !RunRecorder::Replaying())
    PlayerSolution::SaveLevel(curLevel);
  // The machine as the run starts is what goes back to the editor, whatever the run does to it.
  if (isCustomPlayScene && GameManager::curCustomLevel) GameManager::curCustomLevel->GetSolution();
  if (!isSanboxScene)
    if (CameraController* cc = CameraController::instance()) cc->SetPlayPosition();
  EventManager::SetEvent(eSimulationMode);
}

void GameController::EnterBuildMode() {
  if (ObjectsHolder* holder = ObjectsHolder::instance()) holder->Restore();
  // Everything the run consumed or moved comes back; the camera stays where it is.
  if (isCustomPlayScene)
    RebuildCustomLevel();
  else if (!isSanboxScene && !isLevelBuilder) {
    LevelLoader::ClearLevel();
    LevelLoader::LoadLevel(curLevel, false);
  }
  if (PlayTimer* timer = PlayTimer::instance()) timer->Show(false);
  EventManager::SetEvent(eBuildMode);
  // After the publish: subscribers still see the run's count.
  stars = 0;
}

// A custom level's layout is made of build objects: the machine (already back in place) is
// kept as text while the layout is built again from the level, so the connectors that join
// parts to level shapes find them under the same numbers.
void GameController::RebuildCustomLevel() {
  CustomLevel* level = GameManager::curCustomLevel.get();
  if (!level) return;
  CustomLevel machine = *level;
  machine.GetSolution();
  SolutionStorage::ClearSolution();
  level->BuildLevel();
  machine.BuildSolution();
}

void GameController::CustomPlayStart(bool frame) {
  if (!frame || !GameManager::curCustomLevel) return;
  Scene* s = scene();
  CameraController* cc = CameraController::instance();
  if (!s || !cc) return;
  // The level opens framed on its camera marker (which only the editor draws).
  for (BuildObject* b : s->FindObjectsOfType<BuildObject>()) {
    if (b->type != BuildObjectType::camera) continue;
    auto* icon = b->GetComponent<MainIcon>();
    SpriteRenderer* frameSprite = icon ? icon->icon.get() : nullptr;
    if (!frameSprite) continue;
    const Vector3 p = frameSprite->transform()->position();
    const float size = CameraController::UprightSize(
        frameSprite->size.y * std::abs(frameSprite->transform()->lossyScale().y) / 2, cc->cam.get());
    cc->transform()->SetPosition({p.x, p.y, cc->transform()->position().z});
    if (Camera* cam = cc->cam.get()) cam->orthographicSize = size + 10;
    cc->TweenZoom(size);
    return;
  }
  // No camera piece: the level as the maker last saw it.
  ShowMakersView();
}

void GameController::ShowMakersView() {
  CameraController* cc = CameraController::instance();
  Camera* cam = cc ? cc->cam.get() : nullptr;
  if (!cam) return;
  if (const auto& view = GameManager::CustomLevelInMaking().view) {
    cc->transform()->SetPosition({view->position.x, view->position.y, cc->transform()->position().z});
    cam->orthographicSize = view->size;
    return;
  }
  StartRoutine(coFramePieces());
}

Routine GameController::coFramePieces() {
  // The strip's width is known once the canvas has been laid out.
  co_await NextFrame{};
  CameraController* cc = CameraController::instance();
  Camera* cam = cc ? cc->cam.get() : nullptr;
  if (!cam || Display::width() <= 0 || Display::height() <= 0) co_return;
  bool any = false;
  float left = 0, bottom = 0, right = 0, top = 0;
  for (ObjectRegion* r : scene()->FindObjectsOfType<ObjectRegion>()) {
    const ObjectRegion::Corners k = r->GetCorners();
    left = any ? std::min(left, k.x) : k.x;
    top = any ? std::max(top, k.y) : k.y;
    bottom = any ? std::min(bottom, k.z) : k.z;
    right = any ? std::max(right, k.w) : k.w;
    any = true;
  }
  if (!any) co_return;
  // The share of the width the strip covers on the left; the pieces go in the rest.
  float covered = 0;
  if (PanelTween* strip = controls.strip ? controls.strip() : nullptr)
    if (auto* rt = strip->GetComponent<RectTransform>()) {
      const Rect r = rt->screenRect();
      covered = std::clamp((r.x + r.width) / float(Display::width()), 0.0f, 0.5f);
    }
  // The toolbars take a band at the top, the play button the lower right: the pieces go in the
  // middle three fifths of the height and between the strip and the last eighth of the width.
  constexpr float kMargin = 1, kHeightShare = 0.6f, kRightShare = 0.12f;
  const float aspect = float(Display::width()) / float(Display::height());
  const float widthShare = 1 - covered - kRightShare;
  const float size = std::max({(top - bottom) / 2 / kHeightShare + kMargin,
                               (right - left) / 2 / (aspect * widthShare) + kMargin, 5.0f});
  const float centre = (covered + 1 - kRightShare) / 2;
  const float x = (left + right) / 2 - (centre - 0.5f) * 2 * size * aspect;
  cc->transform()->SetPosition({x, (top + bottom) / 2, cc->transform()->position().z});
  cam->orthographicSize = size;
}

void GameController::OnStar() { ++stars; }

void GameController::OnEndLevel() {
  if (PlayTimer* timer = PlayTimer::instance()) timer->StopCount();
  isWin = true;
  if (trainingLevel > 0) {
    // The tutorial script takes over from here.
    BuildObjectHelper::FreezeAll();
    return;
  }
  StartRoutine(coEndLevel());
}

Routine GameController::coEndLevel() {
  co_await NextFrame{};
  BuildObjectHelper::FreezeAll();
  co_await Seconds{1};
  if (isCustomPlayScene) {
    ScreenshotController::TakePicture(480, controls.endPicture ? controls.endPicture(true) : nullptr);
    co_await Seconds{1};
    if (controls.showEnd) controls.showEnd(true);
    co_return;
  }
  ScreenshotController::TakePicture(480, controls.endPicture ? controls.endPicture(false) : nullptr);
  co_await Seconds{1};
  // Recorded before the dialog shows, so it and the level screen see the new state.
  PlayTimer* timer = PlayTimer::instance();
  // A replay shows a run that was already counted.
  if (!RunRecorder::Replaying()) {
    if (LevelsPackManager* pack = GameManager::curLevelsPack; timer && pack)
      pack->SetLevelTime(curLevel - pack->levelNumberShift, timer->GetTime());
    PlayerData::LevelDone(stars);
  }
  if (controls.showEnd) controls.showEnd(false);
  co_await Seconds{3};
  if (SoundManager* s = SoundManager::instance()) s->PlayMusik(true);
}

}  // namespace cw
