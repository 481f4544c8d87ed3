#include "persistence/PlayerSolution.h"

#include "persistence/SolutionStorage.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

std::string PlayerSolution::Key(int levelNumber) { return playerSolutionTag + std::to_string(levelNumber); }

void PlayerSolution::SaveLevel(int levelNumber) {
  PreferenceStore::SetString(Key(levelNumber), SolutionStorage::Solution2String());
  // The machine is the player's work: on disk before the run starts, whatever happens next.
  PreferenceStore::Save();
}

bool PlayerSolution::LoadLevel(int levelNumber) {
  const std::string key = Key(levelNumber);
  const std::string data = PreferenceStore::GetString(key);
  // Checked before the scene is touched: a damaged machine must neither half-build nor clear
  // what is there.
  if (!SolutionStorage::IsReadable(data)) {
    Log::Warn("PlayerSolution: the machine stored under '%s' is damaged; nothing built, kept as stored", key.c_str());
    return false;
  }
  SolutionStorage::ClearSolution();
  SolutionStorage::String2Solution(data);
  return !data.empty();
}

}  // namespace cw
