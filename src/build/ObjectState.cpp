/*
 * Records which view message the object last received and can send it again. Each handler passes
 * its state and its own message name to Record, so the two fields change together.
 */
#include "build/ObjectState.h"

#include "platform/engine/SceneObject.h"

namespace cw {

// The names must match those stored by the handlers, because Restore sends the stored name.
ObjectState::ObjectState() {
  Answer("SelectedView", &ObjectState::SelectedView);
  Answer("UnselectedView", &ObjectState::UnselectedView);
  Answer("MoveView", &ObjectState::MoveView);
  Answer("RotateView", &ObjectState::RotateView);
  Answer("ScaleView", &ObjectState::ScaleView);
}

void ObjectState::Record(BuildObjectsState s, const char* name) {
  objectState = s;
  nameFunction = name;
}

void ObjectState::SelectedView() { Record(BuildObjectsState::selected, "SelectedView"); }
void ObjectState::UnselectedView() { Record(BuildObjectsState::unselected, "UnselectedView"); }
void ObjectState::MoveView() { Record(BuildObjectsState::move, "MoveView"); }
void ObjectState::RotateView() { Record(BuildObjectsState::rotate, "RotateView"); }
void ObjectState::ScaleView() { Record(BuildObjectsState::scale, "ScaleView"); }

void ObjectState::Restore() {
  // A copy: the message re-records the same name while it runs.
  const std::string name = nameFunction;
  // The message also reaches this component's own handler, which records the same state again.
  gameObject()->SendMessage(name);
}

}  // namespace cw
