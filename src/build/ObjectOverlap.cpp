#include "build/ObjectOverlap.h"

#include "game/GameController.h"

namespace cw {

void ObjectOverlap::Update() {
  // Flags are frozen during the simulation.
  GameController* gc = GameController::instance();
  if (gc && !gc->isBuildMode) return;
  SetError(CheckTouching());
}

}  // namespace cw
