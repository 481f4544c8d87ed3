#pragma once
// Static holder of the level pack in play and of the user level being edited or played.
#include <memory>

#include "core/Singleton.h"
#include "core/PlayState.h"

namespace cw {

class CustomLevel;

class GameManager : public Singleton<GameManager> {
 public:
  /// The pack in play (the screen's, handed on with its level), owned by the player's progress;
  /// null until a pack is opened.
  static inline ScreenField<&PlayState::pack> curLevelsPack;
  /// The user level being edited or played; empty until a play screen starts.
  static inline std::shared_ptr<CustomLevel> curCustomLevel;
  /// The user level being made: curCustomLevel, made when there is none from the one the
  /// editor last stored (a damaged text is kept aside and an empty level starts).
  static CustomLevel& CustomLevelInMaking();
  /// Makes PlayerData's pack `number` the current pack; a number without a pack changes nothing.
  static void OnPack(int number);
};

}  // namespace cw
