/*
 * Keeps the level packs and stored switches in one State, built on first access and dropped by
 * Reset, after which the next access builds a new one. PlayLevel points GameManager::curLevelsPack
 * into that State, and LevelDone passes the result to whichever pack is set there.
 */
#include "game/PlayerData.h"

#include <memory>

#include "audio/SoundSettings.h"
#include "game/GameManager.h"
#include "core/PlayState.h"

namespace cw {

namespace {

struct State {
  std::vector<LevelsPackManager> packs;
  IntPrefs totalPlayTime{"totalPlayTime", 0};
  BoolPrefs isTutorial{"isTutorial"};
  BoolPrefs disableGPS{"disableGPS"};

  State() {
    // Every key is read at once, the sound switches with the rest.
    SoundSettings::isMusik();
    SoundSettings::isSound();
    packs.reserve(1);
    packs.emplace_back(PlayerData::kPackName, PlayerData::kPackEntries, PlayerData::kPackOpenLevels, 0,
                       PlayerData::kPackPlayableLevels);
  }
};

std::unique_ptr<State>& Slot() {
  static std::unique_ptr<State> s;
  return s;
}

State& Get() {
  auto& s = Slot();
  if (!s) s = std::make_unique<State>();
  return *s;
}

}  // namespace

std::vector<LevelsPackManager>& PlayerData::packs() { return Get().packs; }
IntPrefs& PlayerData::totalPlayTime() { return Get().totalPlayTime; }
BoolPrefs& PlayerData::isMusik() { return SoundSettings::isMusik(); }
BoolPrefs& PlayerData::isSound() { return SoundSettings::isSound(); }
BoolPrefs& PlayerData::isTutorial() { return Get().isTutorial; }
BoolPrefs& PlayerData::disableGPS() { return Get().disableGPS; }

LevelsPackManager* PlayerData::PlayLevel(int level) {
  for (LevelsPackManager& p : packs()) {
    // With a shift of 0, level 5 has short number 5; level 0 gives 0 and is skipped, as is a level
    // past lastLevel.
    const int shortNumber = level - p.levelNumberShift;
    if (shortNumber < 1 || level > p.lastLevel) continue;
    GameManager::curLevelsPack = &p;
    p.curLocalLevel = shortNumber;
    return &p;
  }
  // No pack holds the level: curLevelsPack and the pack's current level stay as they were.
  return nullptr;
}

int PlayerData::LevelDone(int stars) {
  LevelsPackManager* pack = GameManager::curLevelsPack;
  return pack ? pack->LevelDone(stars) : 0;
}

void PlayerData::Reset() {
  auto& s = Slot();
  // Called while the packs still exist; with no State built there are none to forget.
  if (s) PlayState::ForgetPacks();
  s.reset();
  SoundSettings::Reset();
}

}  // namespace cw
