#include "build/MoveState.h"

#include "build/Listener.h"
#include "build/Snapping.h"
#include "build/ZOrder.h"
#include "camera/ShiftControll.h"
#include "core/InputSystem.h"

namespace cw {

Vector2 MoveState::InputPosition() {
  InputSystem* input = InputSystem::instance();
  return input ? input->InputPosition() : Vector2{};
}

Vector2 MoveState::DragPosition() { return InputPosition() + ShiftControll::fullShift; }

void MoveState::OnStart() {
  // The start takes the pointer without the pan: the pan of this manipulation begins at zero.
  lastInputPosition = InputPosition();
  freePosition = Vector2(transform()->position());
  gameObject()->SendMessage("MoveView");
  gameObject()->SendMessage("MoveStart");
}

void MoveState::OnUpdate() {
  const Vector2 p = DragPosition();
  const Vector2 d = p - lastInputPosition;
  lastInputPosition = p;
  Transform* t = transform();
  const Vector3 at = t->position();
  if (!Snapping::active()) {
    t->SetPosition({at.x + d.x, at.y + d.y, at.z});
    freePosition = Vector2(t->position());
    return;
  }
  freePosition += d;
  const Vector2 snapped = Snapping::Snap(freePosition, Snapping::grid);
  t->SetPosition({snapped.x, snapped.y, at.z});
  Snapping::Used();
}

void MoveState::OnStop() {
  if (ZOrder* z = ZOrder::instance()) z->SortInZOrder();
  gameObject()->SendMessage("SelectedView");
  gameObject()->SendMessage("MoveStop");
}

StateFunctions MoveState::GetState() {
  StateFunctions s;
  s.onStart.AddListener(Listener(this, &MoveState::OnStart));
  s.onStop.AddListener(Listener(this, &MoveState::OnStop));
  s.onUpdate.AddListener(Listener(this, &MoveState::OnUpdate));
  return s;
}

}  // namespace cw
