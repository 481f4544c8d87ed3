#pragma once
// A star to pick up: the green figure touching its trigger counts a star and the star grows,
// fades and goes. It keeps its trigger until then, so a second touch while fading counts again.
#include "build/LevelGoal.h"
#include "platform/engine/Routine.h"

namespace cw {

class SpriteRenderer;

class Star : public LevelPickup {
 public:
  /// The star's sprite, fetched when the component is created.
  Ref<SpriteRenderer> spriteRenderer;
  /// Length of the grow animation, in seconds.
  float duration = 0.3f;

  void Awake() override;
  void OnTriggerEnter2D(Collider2D* other) override;

  /// Fade, grow, wait, go: the star is destroyed 1.3 s after the touch. What grows is the
  /// sprite's object: a trigger whose shapes are rebuilt would report the figure inside again.
  Routine coStar();
};

}  // namespace cw
