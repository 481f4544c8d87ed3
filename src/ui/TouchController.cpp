#include "ui/TouchController.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "build/Touchable.h"
#include "camera/CameraController.h"
#include "core/EventManager.h"
#include "core/InputEventData.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasSystem.h"

#include "ui/TrashButton.h"

namespace cw {

namespace {
// The layout of a custom level is the maker's: in its play screen only the player's parts move.
bool IsLockedLayout(const Touchable* t) {
  const GameController* gc = GameController::instance();
  if (!gc || !gc->isCustomPlayScene) return false;
  const Transform* up = t->transform()->parent();
  const BuildObject* bo = up ? up->gameObject()->GetComponent<BuildObject>() : nullptr;
  return bo && !IsPlayerPart(bo->type);
}
}  // namespace

void TouchController::Start() {
  dcClick = std::make_unique<DoubleClickCatch>([] {
    if (CameraController* cc = CameraController::instance()) cc->OnDoubleClick();
  });
  EventManager::Subscribe(InputSystem::eOnInput, {this, &TouchController::OnInput});
  subscribed_ = true;
}

void TouchController::OnDestroy() {
  if (subscribed_) EventManager::Unsubscribe(InputSystem::eOnInput, {this, &TouchController::OnInput});
  subscribed_ = false;
}

bool TouchController::IsTutorialScene() const {
  GameController* gc = GameController::instance();
  return gc && gc->isTutorialScene;
}

float TouchController::GetTouchRadius() {
  const Camera* cam = Camera::main();
  const float size = cam ? cam->orthographicSize : 0.0f;
  // Grows with the zoom-out, from 0.001 up to 1.001 world units.
  return std::clamp(size, 0.0f, 50.0f) / 50.0f + 0.001f;
}

bool TouchController::CheckTouchGUI() {
  InputSystem* input = InputSystem::instance();
  const Vector2 screen = input ? input->touchPosition() : Vector2{};
  std::vector<RaycastResult> hits = CanvasSystem::RaycastAll(screen);
  // Only the controls canvas counts; with none set, any control on screen takes its own press.
  if (SceneObject* canvas = GUICanvas.get()) {
    std::erase_if(hits, [canvas](const RaycastResult& r) {
      return !r.gameObject || !r.gameObject->transform()->IsChildOf(canvas->transform());
    });
  }
  if (!IsTutorialScene())
    if (TrashButton* trash = trashButton.get()) trash->Raycast(hits);
  return !hits.empty();
}

void TouchController::ReleaseTrash() {
  // A hovered trash deletes the selection when the pointer lifts over it.
  if (TrashButton* trash = trashButton.get()) trash->OnMouseUp();
}

void TouchController::OnInput(const std::any& arg) {
  const auto* e = std::any_cast<InputEventData>(&arg);
  if (!e) {
    Log::Warn("TouchController: \"OnInput\" without an InputEventData");
    return;
  }
  switch (e->type) {
    case InputEventType::onDown:
      OnDown(e->position);
      break;
    case InputEventType::onMove:
      CheckTouchGUI();  // for the trash control's hover mark only
      break;
    case InputEventType::onUp:
      if (!IsTutorialScene()) ReleaseTrash();
      if (dcClick) dcClick->OnUp();
      break;
    case InputEventType::onAfterDown:
      break;
  }
}

void TouchController::OnDown(Vector2 position) {
  if (CheckTouchGUI()) return;  // the control handles the press itself

  Touchable* best = nullptr;
  int bestPriority = -1;
  float bestDepth = 1;
  for (const RaycastHit2D& hit : Physics2D::CircleCastAll(position, GetTouchRadius(), Vector2{0, 0})) {
    if (!hit.collider) continue;
    Touchable* t = hit.collider->gameObject()->GetComponent<Touchable>();
    if (!t || !t->enabled() || IsLockedLayout(t)) continue;
    const float z = t->transform()->position().z;
    // Higher priority wins; among equals the nearer one (smaller z).
    if (t->priority > bestPriority || (t->priority == bestPriority && z < bestDepth)) {
      best = t;
      bestPriority = t->priority;
      bestDepth = z;
    }
  }
  if (best) {
    best->OnTouch();
    return;
  }
  if (CameraController* cc = CameraController::instance()) cc->OnTouch();
  if (!IsTutorialScene() && dcClick) dcClick->OnDown();
}

}  // namespace cw
