/*
 * Creates the shared user level on first demand, from stored text where that can be read, and
 * switches the current pack by number.
 */
#include "game/GameManager.h"

#include "game/MachineStore.h"
#include "game/PlayerData.h"
#include "persistence/CustomLevel.h"
#include "persistence/SolutionStorage.h"
#include "platform/store/PreferenceStore.h"
#include "platform/log/Log.h"

namespace cw {

CustomLevel& GameManager::CustomLevelInMaking() {
  if (curCustomLevel) return *curCustomLevel;
  curCustomLevel = std::make_shared<CustomLevel>();
  const std::string& key = MachineStore::kLevelBuilderKey;
  const std::string text = PreferenceStore::GetString(key);
  if (text.empty()) return *curCustomLevel;
  CustomLevel stored;
  // Parsed into a separate object, so a text that fails halfway leaves the empty level untouched.
  // Both the layout and the machine must be readable; one damaged part rejects the whole text.
  if (stored.Deserialize(text) && SolutionStorage::IsReadable(stored.level) && SolutionStorage::IsReadable(stored.solution)) {
    *curCustomLevel = stored;
  } else {
    // Kept for the player before the editor's next change stores over it.
    Log::Warn("GameManager: the stored editor level cannot be read; it is kept under %s",
              SolutionStorage::BackupKey(key).c_str());
    PreferenceStore::SetString(SolutionStorage::BackupKey(key), text);
    PreferenceStore::Save();
  }
  return *curCustomLevel;
}

void GameManager::OnPack(int number) {
  auto& packs = PlayerData::packs();
  // Tested while still signed, before the size_t cast: with 3 packs, 0 to 2 pass and -1 is
  // refused.
  if (number < 0 || number >= int(packs.size())) {
    Log::Warn("GameManager: no level pack %d", number);
    return;
  }
  curLevelsPack = &packs[size_t(number)];
}

}  // namespace cw
