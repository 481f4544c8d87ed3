#include "core/ShiftControll.h"

#include "core/InputSystem.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace cw {

void ShiftControll::OnUpdate(Transform* cameraTransform) {
  if (Input::touchCount() < 2 || !cameraTransform) return;
  const Vector2 under = InputSystem::ToScreenPosition(Input::GetTouch(1).position);
  if (!_inShift || !_inStroke) {
    // A finger put down again mid-pan is grabbed where it lands, so the view does not jump to it.
    if (!_inShift) fullShift = {0, 0};
    _inShift = true;
    _inStroke = true;
    shift = {0, 0};
    lastPosition = under;
    return;
  }
  shift = under - lastPosition;
  fullShift += shift;
  cameraTransform->SetPosition(cameraTransform->position() - Vector3(shift));
  // Measured after the move, so the next step sees only the finger's own motion.
  lastPosition = InputSystem::ToScreenPosition(Input::GetTouch(1).position);
}

void ShiftControll::Reset() {
  if (!_inShift) return;
  _inShift = false;
  _inStroke = false;
  fullShift = {0, 0};
}

}  // namespace cw
