/*
 * Keeps one level's progress in the preference store under keys made of a prefix and the level
 * number. Load fills the cached access and stars, which hold their defaults until it or a setter
 * runs; those two setters change cache and store together, while the time has no cache.
 */
#include "game/LevelData.h"

#include <cmath>

#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

void LevelData::Load() {
  const std::string accessKey = LevelAccessTag + std::to_string(number);
  const int a = PreferenceStore::GetInt(accessKey, 0);
  if (a < int(LevelAccessType::close) || a > int(LevelAccessType::done)) {
    // A damaged value reads as closed; the key is left as it is until the game writes it.
    Log::Warn("progress: %s holds %d, not an access value; read as closed", accessKey.c_str(), a);
    _access = LevelAccessType::close;
  } else {
    _access = LevelAccessType(a);
  }
  // A damaged value for number 1 ends up here too, so the level opens and its key is overwritten.
  if (_access == LevelAccessType::close && number == 1) SetAccess(LevelAccessType::open);
  const int s = PreferenceStore::GetInt(LevelStarsTag + std::to_string(number), 0);
  // A negative count reads as 0, but the stored value stays.
  _stars = s < 0 ? 0 : s;
}

void LevelData::SetAccess(LevelAccessType value, bool save) {
  _access = value;
  PreferenceStore::SetInt(LevelAccessTag + std::to_string(number), int(value));
  if (save) PreferenceStore::Save();
}

void LevelData::SetStars(int value, bool save) {
  _stars = value;
  PreferenceStore::SetInt(LevelStarsTag + std::to_string(number), value);
  if (save) PreferenceStore::Save();
}

float LevelData::time() const {
  const std::string key = LevelTimeTag + std::to_string(number);
  if (!PreferenceStore::HasKey(key)) return -1;
  const float t = PreferenceStore::GetFloat(key, -1);
  // Whatever is not a usable time reads as none.
  return std::isfinite(t) ? t : -1;
}

void LevelData::SetTime(float value, bool save) {
  PreferenceStore::SetFloat(LevelTimeTag + std::to_string(number), value);
  if (save) PreferenceStore::Save();
}

}  // namespace cw
