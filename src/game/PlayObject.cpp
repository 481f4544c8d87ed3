#include "game/PlayObject.h"

#include "game/GameController.h"
#include "platform/engine/SceneObject.h"

namespace cw {

void PlayObject::Start() {
  rigidBody = GetComponent<Rigidbody2D>();
  // In build mode every movable object holds still, whatever type its body was made with.
  GameController* gc = GameController::instance();
  if (!gc || gc->isBuildMode) Activate(false);
}

void PlayObject::Activate(bool isActive) {
  // A part placed and run within one frame has not started yet: take its body now.
  if (!rigidBody) rigidBody = GetComponent<Rigidbody2D>();
  if (!rigidBody) return;
  rigidBody->SetBodyType(isActive ? typeInPlay : typeInBuild);
}

}  // namespace cw
