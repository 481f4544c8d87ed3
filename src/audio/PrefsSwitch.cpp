#include "audio/PrefsSwitch.h"

#include "core/BoolPrefs.h"
#include "platform/ui/Toggle.h"

namespace cw {

void PrefsSwitch::Awake() { toggle = GetComponent<Toggle>(); }

void PrefsSwitch::Start() {
  Toggle* t = toggle.get();
  if (!t) return;
  // Shown as stored without reacting to it; only the player's changes count.
  t->SetIsOnWithoutNotify(flag().val());
  Ref<PrefsSwitch> self = this;
  t->onValueChanged.AddListener([self](bool v) {
    if (self) self->OnValue(v);
  });
}

}  // namespace cw
