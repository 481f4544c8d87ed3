/*
 * Ties a toggle to the game controller's build layer: at start the toggle takes the stored layer,
 * and afterwards a change of the toggle writes the layer back and names it in a toast.
 */
#include "ui/CurrentLayerButton.h"

#include "game/GameController.h"
#include "ui/MyToggle.h"
#include "ui/ShortMessage.h"

namespace cw {

void CurrentLayerButton::Start() {
  if (!toggle) toggle = GetComponent<MyToggle>();
  MyToggle* t = toggle.get();
  if (!t) return;
  Ref<CurrentLayerButton> self = this;
  // Keeps a listener the toggle already has.
  auto before = std::move(t->pfnOnValueChange);
  t->pfnOnValueChange = [self, before](bool val) {
    if (before) before(val);
    if (self) self->OnValueChanged(val);
  };
  if (GameController* gc = GameController::instance()) t->isOn = gc->isCurLayerUp;
  t->UpdateView();
}

// The toggle's isOn decides, not the value passed in.
void CurrentLayerButton::OnValueChanged(bool) {
  MyToggle* t = toggle.get();
  if (!t) return;
  if (GameController* gc = GameController::instance()) gc->isCurLayerUp = t->isOn;
  if (ShortMessage* m = ShortMessage::instance()) m->Message(t->isOn ? "Top Layer" : "Bottom Layer");
}

}  // namespace cw
