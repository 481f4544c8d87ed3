#pragma once
// One level's stored progress: access and best stars cached, best time read from the store.
#include <string>

#include "game/LevelAccessType.h"

namespace cw {

class LevelData {
 public:
  // Key prefixes; a level's keys are the prefix followed by `number` in decimal.
  static inline const std::string LevelAccessTag = "LevelAccess";
  static inline const std::string LevelStarsTag = "LevelStars";
  static inline const std::string LevelTimeTag = "LevelTime";

  /// The level's storage number (short number - 1 + the pack's shift).
  int number = 0;

  explicit LevelData(int number_) : number(number_) {}

  /// Reads access and stars from the store (a closed number 1 is opened and saved).
  void Load();

  LevelAccessType access() const { return _access; }
  /// Writes the key; with `save` the store is saved at once (a merge saves once at its end).
  void SetAccess(LevelAccessType value, bool save = true);
  /// The best star count.
  int stars() const { return _stars; }
  void SetStars(int value, bool save = true);
  /// The best time in seconds, -1 when none is stored; asks the store each time.
  float time() const;
  void SetTime(float value, bool save = true);

 private:
  LevelAccessType _access = LevelAccessType::close;
  int _stars = 0;
};

}  // namespace cw
