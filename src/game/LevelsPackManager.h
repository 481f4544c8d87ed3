#pragma once
// One level pack: its stored levels, the opening rule, solved levels with best stars and time,
// and the level being played.
#include <string>
#include <vector>

#include "core/IntPrefs.h"
#include "game/LevelData.h"

namespace cw {

class LevelsPackManager {
 public:
  /// Reads the pack's keys (2 per entry and its position) and runs the opening rule.
  LevelsPackManager(std::string packsName, int maxCountLevels, int countOpenedLevels, int levelNumberShift,
                    int playableLevels);

  std::string packsName;
  /// Entry i has number levelNumberShift + i; the level with short number n is entry n - 1.
  std::vector<LevelData> levels;
  int maxCountLevels = 0;
  /// How many unsolved levels stay open.
  int countOpenedLevels = 0;
  int levelNumberShift = 0;
  /// Global number of the pack's last playable level.
  int lastLevel = 0;
  /// Short number of the level being played; 0 until one is chosen.
  int curLocalLevel = 0;
  /// Short number of the level after the last solved one.
  int nextLevel = 0;
  /// Global number of the level the level selection shows first; "lastOpenedLevel" + packsName.
  IntPrefs lastOpenedLevel;

  int curGlobalLevel() const { return levelNumberShift + curLocalLevel; }

  // By short number; a number outside the pack reads as closed, 0 stars, no time.
  LevelAccessType GetLevelAccess(int shortNumber) const;
  int GetLevelStars(int shortNumber) const;
  float GetLevelTime(int shortNumber) const;
  /// The level can be started: it is open or solved and its layout ships with the game.
  bool IsPlayable(int shortNumber) const;
  /// Stores `value` only when it is positive and better than the stored time (or none is stored).
  void SetLevelTime(int shortNumber, float value);

  /// Records the current level as solved with `stars` (the best count stays), opens levels,
  /// moves to the next level and returns its short number. Returns 0 and records nothing when no
  /// level of the pack is current.
  int LevelDone(int stars);
  /// Makes `level` (short) current and stores its global number in lastOpenedLevel.
  void SetLastLevel(int level);
  /// lastOpenedLevel as a short number.
  int GetLastLevel() const { return lastOpenedLevel.val() - levelNumberShift; }

  /// Opens the lowest closed entries until countOpenedLevels entries are open (done ones don't count).
  void UpdateOpenedLevels();

  /// The entry of a short number, or null outside the pack.
  LevelData* Level(int shortNumber);
  const LevelData* Level(int shortNumber) const;
};

}  // namespace cw
