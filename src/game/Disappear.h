#pragma once
// Fades a glass piece out: after a short random delay it shrinks to a tenth and fades over a
// random duration, then is destroyed.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace cw {

class MeshRenderer;

class Disappear : public Component {
 public:
  /// Drawn when the fading starts, from [1, 1.5] s.
  float duration = 0;
  /// The fading is under way.
  bool fade = false;
  /// The piece's renderer and its colour when the fading started.
  Ref<MeshRenderer> rend;
  Color curColor;
  /// Game time when the fading started.
  float startTime = 0;

  /// Schedules the fading after a delay drawn from [0.1, 0.5] s.
  void Start() override;
  void Update() override;

  /// Starts shrinking and fading now.
  void StartFade();

 private:
  Routine coDelay(float delay);
};

}  // namespace cw
