#pragma once
// The player's two sound switches, kept in the preference store. Below the game's own player data,
// so the sound code reads them without reaching up.
#include "core/BoolPrefs.h"

namespace cw {

class SoundSettings {
 public:
  static BoolPrefs& isMusik();
  static BoolPrefs& isSound();
  /// Drops what was read, so the next use reads the store again (another store, tests).
  static void Reset();
};

}  // namespace cw
