/*
 * Ties a toggle to the game controller's group mode. Start copies the controller's mode into the
 * toggle; later changes flow the other way.
 */
#include "ui/GroupModeButton.h"

#include "build/BuildObjectHelper.h"
#include "game/GameController.h"
#include "platform/ui/Toggle.h"
#include "ui/ShortMessage.h"
#include "audio/SoundManager.h"

namespace cw {

void GroupModeButton::Start() {
  if (!toggle) toggle = GetComponent<Toggle>();
  Toggle* t = toggle.get();
  if (!t) return;
  Ref<GroupModeButton> self = this;
  // The Ref is tested at each call, in case the component has gone by then.
  listener_ = t->onValueChanged.AddListener([self](bool val) {
    if (self) self->OnValueChanged(val);
  });
  // Set after the listener is added, so a change here runs OnValueChanged as well.
  if (GameController* gc = GameController::instance()) t->SetIsOn(gc->isGroupMode);
}

void GroupModeButton::OnDestroy() {
  if (Toggle* t = toggle.get()) t->onValueChanged.RemoveListener(listener_);
}

void GroupModeButton::OnValueChanged(bool) {
  SoundManager::Button();
  BuildObjectHelper::ResetAllState(nullptr);
  Toggle* t = toggle.get();
  // The toggle's own state is read, not the argument; no toggle counts as off.
  const bool on = t && t->isOn();
  if (GameController* gc = GameController::instance()) gc->isGroupMode = on;
  if (ShortMessage* m = ShortMessage::instance()) m->Message(on ? "Group Block Mode" : "Single Block Mode.");
}

}  // namespace cw
