#include "audio/SoundButton.h"

#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

BoolPrefs& SoundButton::flag() { return SoundSettings::isSound(); }

void SoundButton::OnValue(bool value) {
  SoundSettings::isSound().SetVal(value);
  PreferenceStore::Save();
  // Heard only when switching on: the click says the effects are back.
  SoundManager::Button();
}

}  // namespace cw
