/*
 * Mode events switch a constant force and a flame object together, and each frame the flame's
 * scale flickers while it is active. Start subscribes to both events and OnDestroy undoes it.
 */
#include "mechanisms/JetForce.h"

#include <cmath>

#include "core/EventManager.h"
#include "build/PlayMode.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/ConstantForce2D.h"

namespace cw {

void JetForce::Start() {
  force = GetComponentInChildren<ConstantForce2D>(true);
  EventManager::Subscribe(PlayMode::eBuildMode, {this, &JetForce::OnChangeMode});
  EventManager::Subscribe(PlayMode::eSimulationMode, {this, &JetForce::OnChangeMode});
  subscribed_ = true;
}

void JetForce::OnDestroy() {
  // Still false if Start never ran, so there is nothing to undo.
  if (!subscribed_) return;
  EventManager::Unsubscribe(PlayMode::eBuildMode, {this, &JetForce::OnChangeMode});
  EventManager::Unsubscribe(PlayMode::eSimulationMode, {this, &JetForce::OnChangeMode});
  subscribed_ = false;
}

void JetForce::OnChangeMode(const std::any&) {
  const PlayMode* gc = PlayMode::instance();
  if (!gc) return;
  // Read when the event arrives, so isBuildMode must already hold the new mode by then.
  const bool thrust = !gc->isBuildMode;
  if (ConstantForce2D* f = force.get()) f->SetRelativeForce(thrust ? Vector2{kThrust, 0} : Vector2{0, 0});
  if (SceneObject* fire = jetFire.get()) fire->SetActive(thrust);
}

void JetForce::Update() {
  // The flame flickers: a burning jet is told from a jet at rest at a glance.
  SceneObject* fire = jetFire.get();
  if (!fire || !fire->activeSelf()) return;
  const float t = static_cast<float>(Time::time);
  // The sines add at most 0.12 + 0.06, so k stays within 0.82 to 1.18.
  const float k = 1.0f + 0.12f * std::sin(t * 37.0f) + 0.06f * std::sin(t * 91.0f);
  fire->transform()->SetLocalScale({k, 1.0f + 0.05f * std::sin(t * 53.0f), 1});
}

}  // namespace cw
