/*
 * Keeps one pack's levels in memory and decides which of them are open. Callers pass short
 * numbers, which start at 1, while lastOpenedLevel stores global ones, short plus
 * levelNumberShift. A win goes through LevelDone, which marks the level done, refills the open
 * entries and only then makes the next level current.
 */
#include "game/LevelsPackManager.h"

#include <cmath>
#include <utility>

#include "game/LevelLoader.h"
#include "platform/log/Log.h"

namespace cw {

// lastOpenedLevel builds its key from the member packsName, which is declared first and so already
// filled; the parameter has been moved from by then.
LevelsPackManager::LevelsPackManager(std::string packsName_, int maxCountLevels_, int countOpenedLevels_,
                                     int levelNumberShift_, int playableLevels)
    : packsName(std::move(packsName_)),
      maxCountLevels(maxCountLevels_ > 0 ? maxCountLevels_ : 0),
      countOpenedLevels(countOpenedLevels_),
      levelNumberShift(levelNumberShift_),
      lastLevel(levelNumberShift_ + playableLevels),
      lastOpenedLevel("lastOpenedLevel" + packsName, 1) {
  // A negative count has become 0 by now, so the cast cannot turn it into a huge size.
  levels.reserve(size_t(maxCountLevels));
  for (int i = 0; i < maxCountLevels; ++i) {
    levels.emplace_back(levelNumberShift + i);
    levels.back().Load();
  }
  // The rule counts open entries, so it has to wait until each entry's stored access is loaded.
  UpdateOpenedLevels();
}

LevelData* LevelsPackManager::Level(int shortNumber) {
  // Short number 1 is entry 0; in a pack of 256, 256 is the last one accepted and 0 or 257 give
  // null.
  if (shortNumber < 1 || shortNumber > int(levels.size())) return nullptr;
  return &levels[size_t(shortNumber - 1)];
}

const LevelData* LevelsPackManager::Level(int shortNumber) const {
  return const_cast<LevelsPackManager*>(this)->Level(shortNumber);
}

LevelAccessType LevelsPackManager::GetLevelAccess(int shortNumber) const {
  const LevelData* l = Level(shortNumber);
  return l ? l->access() : LevelAccessType::close;
}

int LevelsPackManager::GetLevelStars(int shortNumber) const {
  const LevelData* l = Level(shortNumber);
  return l ? l->stars() : 0;
}

float LevelsPackManager::GetLevelTime(int shortNumber) const {
  const LevelData* l = Level(shortNumber);
  return l ? l->time() : -1;
}

bool LevelsPackManager::IsPlayable(int shortNumber) const {
  // The opening rule opens places beyond the shipped levels: they stay shut until they ship.
  return GetLevelAccess(shortNumber) != LevelAccessType::close && LevelLoader::HasLevel(levelNumberShift + shortNumber);
}

void LevelsPackManager::SetLevelTime(int shortNumber, float value) {
  LevelData* l = Level(shortNumber);
  if (!l) {
    Log::Warn("%s: no level %d for a time", packsName.c_str(), shortNumber);
    return;
  }
  const float t = l->time();
  // NaN, infinity, zero and negative times are dropped. With 12.5 stored, 11 replaces it and 13
  // does not; a stored time of 0 or less counts as none.
  if (std::isfinite(value) && value > 0 && (value < t || t <= 0)) l->SetTime(value);
}

int LevelsPackManager::LevelDone(int stars) {
  LevelData* l = Level(curLocalLevel);
  if (!l) {
    Log::Warn("%s: level %d solved but it is not in the pack; nothing recorded", packsName.c_str(), curLocalLevel);
    return 0;
  }
  l->SetAccess(LevelAccessType::done);
  if (l->stars() < stars) l->SetStars(stars);
  // With shift 0 and lastLevel 60, solving 59 moves on to 60, and solving 60 stays there.
  nextLevel = curLocalLevel + 1 <= lastLevel - levelNumberShift ? curLocalLevel + 1 : curLocalLevel;
  // A level that was open until now no longer counts, so the lowest closed entry takes its place.
  UpdateOpenedLevels();
  SetLastLevel(nextLevel);
  return nextLevel;
}

void LevelsPackManager::SetLastLevel(int level) {
  curLocalLevel = level;
  lastOpenedLevel.SetVal(level + levelNumberShift);
}

void LevelsPackManager::UpdateOpenedLevels() {
  int open = 0;
  for (const LevelData& l : levels)
    if (l.access() == LevelAccessType::open) ++open;
  for (LevelData& l : levels) {
    // Entries already open beyond the limit stay open; nothing here closes a level.
    if (open >= countOpenedLevels) break;
    if (l.access() != LevelAccessType::close) continue;
    l.SetAccess(LevelAccessType::open);
    ++open;
  }
}

}  // namespace cw
