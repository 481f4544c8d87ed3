#include "audio/MusikButton.h"

#include "audio/SoundManager.h"
#include "game/PlayerData.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Toggle.h"

namespace cw {

void MusikButton::Awake() { toggle = GetComponent<Toggle>(); }

void MusikButton::Start() {
  Toggle* t = toggle.get();
  if (!t) return;
  t->SetIsOnWithoutNotify(PlayerData::isMusik().val());
  Ref<MusikButton> self = this;
  t->onValueChanged.AddListener([self](bool v) {
    if (self) self->OnValue(v);
  });
}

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
