#pragma once
// The tutorial's sections of the state file: language, the script's place, and the help video.
#include <nlohmann/json.hpp>

namespace cw {

class TutorialState {
 public:
  /// {"language"} always; on a tutorial screen also "message" (shown, text, back, video), "masks"
  /// (the active ones by name), "finger" (shown) and "step" (the second tutorial's counter).
  static nlohmann::json Tutorial();
  /// {"id", "playing", "clock", "frames", "waiting", "error"} of the help-video player, or null
  /// without one.
  static nlohmann::json Video();
};

}  // namespace cw
