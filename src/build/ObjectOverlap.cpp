#include "build/ObjectOverlap.h"

#include "build/Layers.h"
#include "game/GameController.h"

namespace cw {

void ObjectOverlap::LateUpdate() {
  // Flags are frozen during the simulation. The check runs after the frame's manipulation has
  // moved the object, so the frame drawn shows the colour of where the object is now.
  GameController* gc = GameController::instance();
  if (gc && !gc->isBuildMode) return;
  SetError(CheckTouching());
}

bool ObjectOverlap::IsTouchable(const SceneObject* go) {
  if (!go) return false;
  const int l = go->layer();
  return l != Layers::NonOverlap && l != Layers::BuildObjectDown && l != Layers::BuildObjectUp;
}

int ObjectOverlap::TouchableMask() {
  return ~((1 << Layers::NonOverlap) | (1 << Layers::BuildObjectDown) | (1 << Layers::BuildObjectUp));
}

}  // namespace cw
