#pragma once
// The player's machine for each puzzle level, kept in the preference store under
// "playerSolutionTag" followed by the level's number.
#include <string>

#include "persistence/SolutionStorage.h"
#include "platform/engine/Component.h"

namespace cw {

class PlayerSolution : public Component {
 public:
  static inline const std::string playerSolutionTag = "playerSolutionTag";

  /// "playerSolutionTag" + the level's global number in decimal ("playerSolutionTag12").
  static std::string Key(int levelNumber);
  /// Stores the scene's solution string as the level's machine and saves the store at once.
  static void SaveLevel(int levelNumber);
  /// Replaces the scene's build objects with the level's stored machine (none stored: the scene
  /// is cleared), as far as it can be read and `limits` allow (see SolutionStorage::LoadStored).
  /// True when anything was built.
  static bool LoadLevel(int levelNumber, const SolutionStorage::PartLimits* limits = nullptr);
};

}  // namespace cw
