#pragma once
// Problems the player must hear of (a save that cannot be written, a level that cannot be read).
// The platform posts them; the game shows them on whatever screen is up.
#include <string>
#include <vector>

namespace cw {

class PlayerNotices {
 public:
  /// Queues `text` for the player (and logs it). Repeats of a queued text are dropped.
  static void Post(const std::string& text);
  /// Everything posted since the last call, oldest first.
  static std::vector<std::string> Take();
  static bool pending();

 private:
  static inline std::vector<std::string> queue_;
};

}  // namespace cw
