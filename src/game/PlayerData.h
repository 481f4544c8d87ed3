#pragma once
// The player's progress and settings, read from the preference store once per process and
// written through on every change.
#include <string>
#include <vector>

#include "core/BoolPrefs.h"
#include "core/IntPrefs.h"
#include "game/LevelsPackManager.h"

namespace cw {

class PlayerData {
 public:
  // The one pack: 256 entries, 4 open at a time, levels 1 to 60 playable.
  static inline const std::string kPackName = "Pack 1";
  static constexpr int kPackEntries = 256;
  static constexpr int kPackOpenLevels = 4;
  static constexpr int kPackPlayableLevels = 60;

  // Built on first use, which reads every key; the pack never moves afterwards.
  static std::vector<LevelsPackManager>& packs();
  /// Played time handed to the cloud save; nothing in the game increases it.
  static IntPrefs& totalPlayTime();
  /// The sound switches, kept where the sound code reads them (SoundSettings).
  static BoolPrefs& isMusik();
  static BoolPrefs& isSound();
  /// The first tutorial has not been started yet.
  static BoolPrefs& isTutorial();
  /// The cloud service is switched off.
  static BoolPrefs& disableGPS();

  /// A play screen plays global level `level`: the pack holding it becomes current with it as
  /// its level being played, so that a win records this level. Null (nothing changes) when no
  /// pack holds it.
  static LevelsPackManager* PlayLevel(int level);
  /// Records the current level of the current pack as solved; the next level's short number,
  /// or 0 (nothing recorded) when no pack is current.
  static int LevelDone(int stars);

  /// Drops what was read, so the next use reads the store again (another store, tests). Clears
  /// GameManager's current pack, which pointed into the old packs.
  static void Reset();
};

}  // namespace cw
