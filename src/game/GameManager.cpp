/*
 * Points the current pack into PlayerData's own list, whose elements must not move while the
 * pointer is used.
 */
#include "game/GameManager.h"

#include "game/PlayerData.h"
#include "platform/log/Log.h"

namespace cw {

void GameManager::OnPack(int number) {
  auto& packs = PlayerData::packs();
  if (number < 0 || number >= int(packs.size())) {
    Log::Warn("GameManager: no level pack %d", number);
    return;
  }
  curLevelsPack = &packs[size_t(number)];
}

}  // namespace cw
