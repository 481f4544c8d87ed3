#pragma once
// Adds the game's sections (mode, stars, level, selection, build objects) to the state file.

namespace cw {

class GameStateSections {
 public:
  /// Registers each section of GameState with the StateWriter (safe to call again).
  static void Register();
};

}  // namespace cw
