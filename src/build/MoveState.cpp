#include "build/MoveState.h"

#include <algorithm>

#include "build/BackPanel.h"
#include "build/Listener.h"
#include "build/Snapping.h"
#include "build/ZOrder.h"
#include "core/ShiftControll.h"
#include "core/InputSystem.h"
#include "platform/physics/BoxCollider2D.h"

namespace cw {

Vector2 MoveState::InputPosition() {
  InputSystem* input = InputSystem::instance();
  return input ? input->InputPosition() : Vector2{};
}

Vector2 MoveState::DragPosition() { return InputPosition() + ShiftControll::fullShift; }

void MoveState::OnStart() {
  // The start takes the pointer without the pan: the pan of this manipulation begins at zero.
  lastInputPosition = InputPosition();
  dragTarget = Vector2(transform()->position());
  gameObject()->SendMessage("MoveView");
  gameObject()->SendMessage("MoveStart");
}

void MoveState::OnUpdate() {
  const Vector2 p = DragPosition();
  const Vector2 d = p - lastInputPosition;
  lastInputPosition = p;
  Transform* t = transform();
  const Vector3 at = t->position();
  dragTarget += d;
  // Snapping shows the nearest grid point of where the drag would put it.
  Vector2 to = dragTarget;
  if (Snapping::active()) {
    to = Snapping::Snap(to, Snapping::grid);
    Snapping::Used();
  }
  // The part stays on the level's panel however far the finger goes; it follows again from
  // where the finger is once the finger comes back.
  to = InsidePanel(to);
  t->SetPosition({to.x, to.y, at.z});
}

Vector2 MoveState::InsidePanel(Vector2 p) {
  BackPanel* panel = BackPanel::instance();
  BoxCollider2D* box = panel ? panel->GetComponent<BoxCollider2D>() : nullptr;
  if (!box) return p;
  const Bounds b = box->bounds();
  return {std::clamp(p.x, b.min().x, b.max().x), std::clamp(p.y, b.min().y, b.max().y)};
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
