#include "audio/MusikButton.h"

#include "audio/SoundManager.h"
#include "game/PlayerData.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

BoolPrefs& MusikButton::flag() { return PlayerData::isMusik(); }

void MusikButton::OnValue(bool value) {
  SoundManager::Button();
  PlayerData::isMusik().SetVal(value);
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
