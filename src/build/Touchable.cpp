/*
 * Bundles the handle's three callback lists into one state on waking and sends it to the parent on
 * touch; without a parent nothing is sent.
 */
#include "build/Touchable.h"

#include "platform/engine/SceneObject.h"

namespace cw {

void Touchable::Awake() { state = StateFunctions(onStart, onStop, onUpdate); }

void Touchable::OnTouch() {
  Transform* parent = transform()->parent();
  if (!parent) return;
  parent->gameObject()->SendMessage("OnTouch", state);
}

}  // namespace cw
