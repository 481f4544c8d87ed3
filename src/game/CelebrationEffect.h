#pragma once
// The end zone's celebration: each time its object is activated, a burst of confetti flies out of
// the zone's centre, spinning and fading, and a thin ring swells out behind the figure.
#include <cstdint>

#include "platform/engine/Component.h"

namespace cw {

class CelebrationEffect : public Component {
 public:
  int confettiCount = 28;
  /// How far the confetti flies, in world units.
  float reach = 3.2f;
  /// Seconds from the burst until the last piece has faded.
  float lifetime = 1.6f;
  /// Of the confetti, over the figure; the ring goes behind it.
  int sortingOrder = 4;
  /// Fixes the burst's pattern (pictures and tests repeat).
  uint64_t seed = 7;

  void OnEnable() override;

 private:
  void Burst();
};

}  // namespace cw
