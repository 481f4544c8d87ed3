#pragma once
// A red zone: fully visible while building, faded out during a run.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SpriteRenderer;

class RedZone : public Component {
 public:
  /// The zone's sprite and its colour when the zone started.
  Ref<SpriteRenderer> spriteRenderer;
  Color startColor;

  /// Records the colour and listens to both mode events.
  void Start() override;
  void OnDestroy() override;

  /// Back to the recorded alpha over 0.5 s.
  void OnBuildMode();
  /// To alpha 0 over 0.2 s.
  void OnSimulationMode();

 private:
  void FadeTo(float alpha, float duration);
  bool subscribed_ = false;
};

}  // namespace cw
