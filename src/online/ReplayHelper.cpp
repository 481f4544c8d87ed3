/*
 * Fills a ReplayData for upload from the recorder's last video path, the player's name and
 * GameController's mode and level.
 */
#include "online/ReplayHelper.h"

#include "game/GameController.h"
#include "online/ReplayRecorder.h"

namespace cw {

namespace {
bool InSandbox() {
  const GameController* gc = GameController::instance();
  return gc && gc->isSanboxScene;
}
}  // namespace

std::string ReplayHelper::GetNameForPuzzleLevel() {
  return InSandbox() ? "Sandbox mode" : "Level: " + std::to_string(GameController::curLevel);
}

std::string ReplayHelper::GetTagsForPuzzleLevel() {
  if (InSandbox()) return "Sandbox mode,Cogwork,physics puzzle";
  return "Puzzle Mode,Level: " + std::to_string(GameController::curLevel) + ",Cogwork,physics puzzle";
}

ReplayData ReplayHelper::PrepareReplayData(const std::string& description, const std::string& nickName) {
  ReplayData r;
  // With no recorder the path stays empty, which UploadLevel reports as a missing recording.
  if (const ReplayRecorder* rec = ReplayRecorder::instance()) r.fileNameSrc = rec->lastVideoPath;
  // For nickname "Gear" on level 7 the name is "by Gear: Level: 7", and the tags begin
  // "Gear,Puzzle Mode,Level: 7".
  r.fileNameDes = "by " + nickName + ": " + GetNameForPuzzleLevel();
  r.description = description;
  r.tags = nickName + "," + GetTagsForPuzzleLevel();
  return r;
}

}  // namespace cw
