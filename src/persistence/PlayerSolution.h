#pragma once
// The player's machine for each puzzle level, kept in the preference store under
// "playerSolutionTag" followed by the level's number.
#include <string>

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
  /// is cleared). A damaged stored string builds nothing and leaves scene and store as they
  /// are. True when a stored machine was built.
  static bool LoadLevel(int levelNumber);
};

}  // namespace cw
