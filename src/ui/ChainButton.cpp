/*
 * Turns clicks into the shared chain mode and mirrors that mode in a pair of on/off objects.
 * ChainMode is the one place here that writes the mode; it also passes this button's isFixed to
 * the chain controller. LateUpdate corrects the display when the mode was ended elsewhere.
 */
#include "ui/ChainButton.h"

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "mechanisms/ChainController.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "ui/ShortMessage.h"
#include "audio/SoundManager.h"


namespace cw {

namespace {
void Toast(const char* text) {
  if (ShortMessage* m = ShortMessage::instance()) m->Message(text);
}
}  // namespace

void ChainButton::Awake() {
  button_ = GetComponent<Button>();
  if (Button* b = button_.get()) {
    Ref<ChainButton> self = this;
    listener_ = b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  } else {
    Log::Warn("ChainButton %s: no button to listen to", name().c_str());
  }
  EventManager::Subscribe(ChainController::eChainEnd, {this, &ChainButton::OnChainEnd});
}

void ChainButton::OnChainEnd(const std::any&) {
  // Only the registered instance answers the event; another chain button catches up in its
  // LateUpdate.
  if (instance() == this) ChainMode(false);
}

void ChainButton::OnDestroy() {
  if (Button* b = button_.get()) b->onClick.RemoveListener(listener_);
  EventManager::Unsubscribe(ChainController::eChainEnd, {this, &ChainButton::OnChainEnd});
}

void ChainButton::OnClick() {
  SoundManager::Button();
  // The mode is shared, so a click on either button ends a mode the other one started.
  if (GameController::isChainMode) {
    ChainMode(false);
    Toast(isFixed ? "Fixed Chain Mode - Off" : "Chain Mode - Off");
  } else if (CanSetChainMode()) {
    ChainMode(true);
    Toast(isFixed ? "Fixed Chain Mode - On" : "Chain Mode - On");
  }
}

bool ChainButton::CanSetChainMode() const {
  const BuildObject* sel = ObjectBuilder::selectedObject();
  // With nothing selected, or another type of part, a click only makes its sound.
  return sel && sel->type == BuildObjectType::rectangle;
}

void ChainButton::ChainMode(bool isOn) {
  ShowState(isOn);
  GameController::isChainMode = isOn;
  if (ChainController* chain = ChainController::instance()) chain->isFixed = isFixed;
}

void ChainButton::ShowState(bool isOn) {
  if (SceneObject* on = chainModeOn.get()) on->SetActive(isOn);
  if (SceneObject* off = chainModeOff.get()) off->SetActive(!isOn);
}

void ChainButton::LateUpdate() {
  // Corrects in one direction only: on is shown solely by the button that switched the mode on.
  if (!GameController::isChainMode)
    if (SceneObject* on = chainModeOn.get(); on && on->activeSelf()) ShowState(false);
}

}  // namespace cw
