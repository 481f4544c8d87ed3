#pragma once
// Keeps the player's machine on disk as it is built: every change (a drop, a move, a resize, a
// trash, an undo or redo) is stored by the end of the frame it happened in, and a drag that goes
// on is stored at most once a second. One per play screen that holds a machine of the player's.
#include <string>

#include "core/Singleton.h"

namespace cw {

class MachineStore : public Singleton<MachineStore> {
 public:
  /// Seconds (game time) between two stores while a press goes on.
  static constexpr double kDragInterval = 1.0;
  /// The level being made in the editor (its layout and machine), as a level file's text.
  static inline const std::string kLevelBuilderKey = "LevelBuilderLevel";

  void LateUpdate() override;

  /// Stores the scene's machine now if it differs from the stored one (the game is closing).
  static void Flush();

  /// The key this screen stores its machine under; empty when it keeps none (a tutorial, a
  /// run outside a pack).
  static std::string Key();

 private:
  /// Captures the scene and writes it when it differs from what the store holds.
  void Store();
  /// The undo history's count of changes when last looked at.
  long seenChanges_ = 0;
  bool looked_ = false;
  double lastStore_ = -1e9;
};

}  // namespace cw
