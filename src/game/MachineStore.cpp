#include "game/MachineStore.h"

#include "game/GameController.h"
#include "game/GameManager.h"
#include "persistence/CustomLevel.h"
#include "persistence/PlayerSolution.h"
#include "persistence/SlotsCommon.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

namespace {

bool EditorLevel(const GameController& gc) { return gc.isLevelBuilder || (gc.isCustomPlayScene && gc.isFromLevelBuilder); }

}  // namespace

std::string MachineStore::Key() {
  const GameController* gc = GameController::instance();
  if (!gc || gc->trainingLevel > 0 || gc->isTutorialScene) return {};
  if (gc->isSanboxScene) return SlotsCommon::SanboxLastSolution2FileName();
  if (EditorLevel(*gc)) return kLevelBuilderKey;
  if (gc->isCustomPlayScene || !GameManager::curLevelsPack) return {};
  return PlayerSolution::Key(GameController::curLevel);
}

void MachineStore::LateUpdate() {
  const GameController* gc = GameController::instance();
  // A run moves the parts; what is kept is the machine as the player built it.
  if (!gc || !gc->isBuildMode) return;
  const UndoneManager* undo = UndoneManager::instance();
  const long changes = undo ? undo->changes() : 0;
  // Wall time: a slow frame must not stretch the second a kill may lose.
  const double now = Time::wallTime;
  if (!looked_ || changes != seenChanges_) {
    looked_ = true;
    seenChanges_ = changes;
    Store();
    lastStore_ = now;
    return;
  }
  // A drag that goes on: what it has done so far, once a second. A chain being drawn is one
  // change when the finger lifts.
  const bool pressed = Input::GetMouseButton(0) || Input::touchCount() > 0;
  if (pressed && !GameController::isChainMode && now - lastStore_ >= kDragInterval) {
    Store();
    lastStore_ = now;
  }
}

void MachineStore::Flush() {
  MachineStore* m = instance();
  const GameController* gc = GameController::instance();
  if (m && gc && gc->isBuildMode) m->Store();
}

void MachineStore::Store() {
  const std::string key = Key();
  const GameController* gc = GameController::instance();
  if (key.empty() || !gc) return;
  std::string value;
  if (EditorLevel(*gc)) {
    CustomLevel& level = GameManager::CustomLevelInMaking();
    // The play screen holds the editor's level as it came; only the machine is the player's.
    if (gc->isLevelBuilder) level.GetLevel();
    level.GetSolution();
    value = level.Serialize();
    if (value.empty()) return;
  } else {
    value = SolutionStorage::Solution2String();
  }
  if (PreferenceStore::HasKey(key) ? PreferenceStore::GetString(key) == value : value.empty()) return;
  PreferenceStore::SetString(key, value);
  PreferenceStore::Save();
}

}  // namespace cw
