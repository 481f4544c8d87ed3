/*
 * Start ties OnButtonClick to the Button on the same object; without one it logs a warning and
 * clicks do nothing.
 */
#include "ui/ButtonClick.h"

#include "platform/log/Log.h"
#include "platform/ui/Button.h"

namespace cw {

void ButtonClick::Start() {
  Button* b = GetComponent<Button>();
  if (!b) {
    Log::Warn("ButtonClick %s: no button to listen to", name().c_str());
    return;
  }
  Ref<ButtonClick> self = this;
  b->onClick.AddListener([self] {
    if (self) self->OnButtonClick();
  });
}

}  // namespace cw
