#pragma once
// Counts the time the player spends on a puzzle screen into "totalPlayTime" (whole seconds),
// the played time each cloud copy carries: devices that played longer win the copy that opens.
// Wall time, so the minutes a still screen sleeps through count as well.
#include "platform/engine/Component.h"

namespace cw {

class PlayedTime : public Component {
 public:
  /// Seconds between writes of the count while the screen stays.
  static constexpr double kStoreEvery = 30;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Adds the time since the last count to the stored total (whole seconds; the rest waits).
  void Flush();

 private:
  double last_ = 0;
  double pending_ = 0;
};

}  // namespace cw
