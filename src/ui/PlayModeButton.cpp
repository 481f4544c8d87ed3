/*
 * Switches the game between build and simulation mode and keeps the button's two icons in step
 * with it. Listen hooks up the click and Start subscribes to both mode events; a click and an
 * event both end in UpdateView, which reads the mode afresh from the GameController. OnDestroy
 * undoes both registrations.
 */
#include "ui/PlayModeButton.h"

#include "core/EventManager.h"
#include "game/GameController.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "audio/SoundManager.h"

namespace cw {

void PlayModeButton::Awake() { Listen(); }

void PlayModeButton::Listen() {
  // Awake and a scene may both call this; a second listener would switch the mode twice per click.
  if (listening_) return;
  if (!button) button = GetComponent<Button>();
  if (Button* b = button.get()) {
    listening_ = true;
    Ref<PlayModeButton> self = this;
    listener_ = b->onClick.AddListener([self] {
      if (self) self->OnClick();
    });
  } else {
    Log::Warn("PlayModeButton %s: no button to listen to", name().c_str());
  }
}

void PlayModeButton::Start() {
  EventManager::Subscribe(GameController::eBuildMode, {this, &PlayModeButton::OnModeEvent});
  EventManager::Subscribe(GameController::eSimulationMode, {this, &PlayModeButton::OnModeEvent});
  subscribed_ = true;
  UpdateView();
}

void PlayModeButton::OnDestroy() {
  if (Button* b = button.get()) b->onClick.RemoveListener(listener_);
  if (!subscribed_) return;
  EventManager::Unsubscribe(GameController::eBuildMode, {this, &PlayModeButton::OnModeEvent});
  EventManager::Unsubscribe(GameController::eSimulationMode, {this, &PlayModeButton::OnModeEvent});
  subscribed_ = false;
}

void PlayModeButton::OnModeEvent() { UpdateView(); }

void PlayModeButton::OnClick() {
  SoundManager::Button();
  if (GameController* gc = GameController::instance()) gc->OnGameModeButton();
  UpdateView();
}

void PlayModeButton::UpdateView() {
  GameController* gc = GameController::instance();
  // Without a controller the build view is shown.
  const bool build = !gc || gc->isBuildMode;
  if (SceneObject* o = simulationIcon.get()) o->SetActive(build);
  if (SceneObject* o = buildIcon.get()) o->SetActive(!build);
}

}  // namespace cw
