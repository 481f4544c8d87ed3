#pragma once
// The geometry of one chain being drawn: when the finger has gone far enough to lay the next
// link, where its joint goes and where its centre goes. The newest laid link hangs on a helper
// object at its rear joint, so turning the helper swings the link after the finger.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cw {

class SceneObject;

class TrackChain {
 public:
  /// The copy that follows the finger.
  Ref<SceneObject> newChainTransform;
  /// The last laid link (at first the template).
  Ref<SceneObject> prevChainTransform;
  /// Empty helper at the last joint, parent of the last laid link; made with the first link.
  Ref<SceneObject> rotatePoint;
  /// z rotation, radians, of the link the next position is measured from.
  float angle = 0;
  /// Centre of that link.
  Vector2 prevChainPosition;
  /// The template body's drawn size: x along the link, y across it.
  Vector2 size;
  /// The chain's direction in the link's own frame: one component +-1, the other 0.
  Vector2 chainDirrection;
  Vector2 prevConnectionPoint;
  /// Links are laid this many lengths apart.
  float overlap = 0.9f;
  /// The per-move step: FirstChainUpdate until the first link is laid, then ChainUpdate.
  bool (TrackChain::*pfnUpdate)(Vector2) = &TrackChain::FirstChainUpdate;

  /// `from` is the template, `to` the first copy.
  TrackChain(SceneObject* from, SceneObject* to);

  /// Moves the copy to the pointer; true when a link is to be laid.
  bool Update(Vector2 position) { return (this->*pfnUpdate)(position); }
  bool FirstChainUpdate(Vector2 position);
  bool ChainUpdate(Vector2 position);
  /// Where the joint between the last laid link and the next goes.
  Vector2 GetConnectionPoint();
  /// Where the next link's centre goes.
  Vector2 GetNextPosition();
  /// Hands over to `next` after a link was laid with its joint at `rotatePosition`.
  void NextChain(SceneObject* next, Vector2 rotatePosition);
  /// Lets go of the last laid link, removes the helper and the copy still following the finger.
  void StopChain();

 private:
  /// Keeps one direction when both were chosen: along the longer side (y for a square).
  void DirectionRule();
};

}  // namespace cw
