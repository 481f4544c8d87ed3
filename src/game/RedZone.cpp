/*
 * Fades the zone's sprite when the game switches between building and simulation. Start records
 * the colour and subscribes to both events, the handlers pass their target alpha to FadeTo, and
 * OnDestroy unsubscribes.
 */
#include "game/RedZone.h"

#include "core/EventManager.h"
#include "game/GameController.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void RedZone::Start() {
  spriteRenderer = GetComponentInChildren<SpriteRenderer>(true);
  if (SpriteRenderer* sr = spriteRenderer.get()) startColor = sr->color;
  EventManager::Subscribe(GameController::eBuildMode, EventManager::dfnObj(this, &RedZone::OnBuildMode));
  EventManager::Subscribe(GameController::eSimulationMode, EventManager::dfnObj(this, &RedZone::OnSimulationMode));
  // OnDestroy checks this, since an object destroyed before its Start has no subscriptions to
  // remove.
  subscribed_ = true;
}

void RedZone::OnDestroy() {
  if (!subscribed_) return;
  EventManager::Unsubscribe(GameController::eBuildMode, EventManager::dfnObj(this, &RedZone::OnBuildMode));
  EventManager::Unsubscribe(GameController::eSimulationMode, EventManager::dfnObj(this, &RedZone::OnSimulationMode));
  subscribed_ = false;
}

void RedZone::OnBuildMode() { FadeTo(startColor.a, 0.5f); }

void RedZone::OnSimulationMode() { FadeTo(0, 0.2f); }

void RedZone::FadeTo(float alpha, float duration) {
  SpriteRenderer* sr = spriteRenderer.get();
  if (!sr) return;
  TweenManager& tweens = scene()->tweens();
  // A quick switch back must not leave the previous fade fighting the new one.
  tweens.KillAll(sr);
  // The tween holds a Ref, so a step that runs after the sprite is destroyed does nothing.
  Ref<SpriteRenderer> ref = sr;
  // The fade starts from the present alpha, so switching modes halfway causes no jump.
  tweens.Float(sr, sr->color.a, alpha, duration, [ref](float a) {
    if (ref) ref->color.a = a;
  });
}

}  // namespace cw
