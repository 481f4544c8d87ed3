#include "audio/MusikButton.h"

#include "audio/SoundManager.h"
#include "audio/SoundSettings.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

BoolPrefs& MusikButton::flag() { return SoundSettings::isMusik(); }

void MusikButton::OnValue(bool value) {
  SoundManager::Button();
  SoundSettings::isMusik().SetVal(value);
  // A setting, not progress, but a restart must find it as the player left it.
  PreferenceStore::Save();
  if (SoundManager* s = SoundManager::instance()) {
    if (value)
      s->PlayMusik(true);
    else
      s->StopMusik();
  }
}

}  // namespace cw
