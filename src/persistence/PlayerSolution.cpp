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

bool PlayerSolution::LoadLevel(int levelNumber, const SolutionStorage::PartLimits* limits) {
  SolutionStorage::ClearSolution();
  const std::string key = Key(levelNumber);
  return SolutionStorage::LoadStored(key, limits).built > 0;
}

}  // namespace cw
