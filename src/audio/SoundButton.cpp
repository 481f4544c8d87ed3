#include "audio/SoundButton.h"

#include "audio/SoundManager.h"
#include "game/PlayerData.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

BoolPrefs& SoundButton::flag() { return PlayerData::isSound(); }

void SoundButton::OnValue(bool value) {
  PlayerData::isSound().SetVal(value);
  PreferenceStore::Save();
  // Heard only when switching on: the click says the effects are back.
  SoundManager::Button();
}

}  // namespace cw
