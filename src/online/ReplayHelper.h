#pragma once
// Names and tags of a replay of the current play screen.
#include <string>

#include "online/ReplayData.h"

namespace cw {

class ReplayHelper {
 public:
  /// "Sandbox mode", or "Level: " and the level number.
  static std::string GetNameForPuzzleLevel();
  static std::string GetTagsForPuzzleLevel();
  /// The last recording as a replay of `nickName`.
  static ReplayData PrepareReplayData(const std::string& description, const std::string& nickName);
};

}  // namespace cw
