#pragma once
// Double-tap detector on wall time (a sleeping window stops game time, not the player): a release, then within timeClick a press, then within
// timeClick of that press its release.
#include <functional>
#include <limits>

namespace cw {

class DoubleClickCatch {
 public:
  explicit DoubleClickCatch(std::function<void()> onDoubleClick);

  std::function<void()> onDoubleClick;
  /// Longest press and longest gap that still make a double tap, seconds.
  float timeClick = 0.2f;
  /// True when the next release may not complete a double tap.
  bool stateOff = true;
  /// Wall time of the last release; none yet reads as long ago, so a first tap is never a double.
  double timeUp = -std::numeric_limits<double>::infinity();
  /// Wall time of the last press.
  double timeDown = 0;

  /// A press on empty space.
  void OnDown();
  /// Any release.
  void OnUp();
};

}  // namespace cw
