#include "audio/SoundButton.h"

#include "audio/SoundManager.h"
#include "game/PlayerData.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Toggle.h"

namespace cw {

void SoundButton::Awake() { toggle = GetComponent<Toggle>(); }

void SoundButton::Start() {
  Toggle* t = toggle.get();
  if (!t) return;
  t->SetIsOnWithoutNotify(PlayerData::isSound().val());
  Ref<SoundButton> self = this;
  t->onValueChanged.AddListener([self](bool v) {
    if (self) self->OnValue(v);
  });
}

void SoundButton::OnValue(bool value) {
  PlayerData::isSound().SetVal(value);
  PreferenceStore::Save();
  // Heard only when switching on: the click says the effects are back.
  SoundManager::Button();
}

}  // namespace cw
