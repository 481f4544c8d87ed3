#include "core/InputSystem.h"

#include "core/EventManager.h"
#include "core/InputEventData.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace cw {

Vector2 InputSystem::ToScreenPosition(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return screen;
  // Orthographic: the depth of the conversion does not matter.
  const Vector3 w = cam->ScreenToWorldPoint(Vector3{screen.x, screen.y, 0});
  return {w.x, w.y};
}

Vector2 InputSystem::curPosition() const { return ToScreenPosition(_touchPosition); }

void InputSystem::UpdateCurPosition() {
  _touchPosition = Input::touchCount() > 0 ? Input::GetTouch(0).position : Input::mousePosition();
}

bool InputSystem::isUp() {
  const bool v = _isUp;
  _isUp = false;
  return v;
}

bool InputSystem::isDown() {
  const bool v = _isDown;
  _isDown = false;
  return v;
}

void InputSystem::Publish(InputEventType type, Vector2 screen) {
  EventManager::SetEvent(eOnInput, InputEventData{type, ToScreenPosition(screen)});
}

void InputSystem::Press(Vector2 screen) {
  _isUp = false;
  _isDown = true;
  _touchPosition = screen;
  Publish(InputEventType::onDown, screen);
  Publish(InputEventType::onAfterDown, screen);
}

void InputSystem::Release() {
  _isUp = true;
  _isDown = false;
  Publish(InputEventType::onUp, _touchPosition);
}

void InputSystem::Update() {
  if (lockInput) return;
  const int touches = Input::touchCount();

  if (Input::GetMouseButtonDown(0) && touches == 0) {
    // A press still tracked from before a lock, or a finger whose lift is only seen now, is
    // released first, so that every onDown has its onUp.
    if (isTouch) {
      Release();
    } else if (_touchMode) {
      _touchMode = false;
      if (_touchID != -1) Release();
    }
    isTouch = true;
    Press(Input::mousePosition());
  }

  if (isTouch) {
    // A button let go while input was locked is no longer held: release it now rather than
    // keep a press that never ends.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
      isTouch = false;
      Release();
      return;
    }
    const Vector2 p = Input::mousePosition();
    if (!(p == _touchPosition)) {
      _touchPosition = p;
      Publish(InputEventType::onMove, p);
    }
    return;  // touches are not looked at while the mouse is tracked
  }

  if (!_touchMode) {
    if (touches == 0) return;
    const Touch t = Input::GetTouch(0);
    _touchID = t.fingerId;
    _touchMode = true;
    Press(t.position);
    return;
  }

  if (touches == 0) {
    _touchMode = false;
    if (_touchID == -1) return;  // its release was published when it lifted
    Release();
    return;
  }
  if (_touchID == -1) return;  // other fingers stay down; ignored until all are lifted

  for (const Touch& t : Input::touches()) {
    if (t.fingerId != _touchID) continue;
    if (!(t.position == _touchPosition)) {
      _touchPosition = t.position;
      Publish(InputEventType::onMove, t.position);
    }
    return;
  }
  // The tracked finger lifted while others stay down.
  _touchID = -1;
  Release();
}

}  // namespace cw
