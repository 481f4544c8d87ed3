#pragma once
// The game's sections of the state file: mode, win, stars, level, selection and build objects.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace cw {

class GameState {
 public:
  using Section = std::function<nlohmann::json()>;
  /// Every section by its key; a section reads null when the scene has nothing for it.
  static std::vector<std::pair<std::string, Section>> Sections();
  /// All sections in one object (null ones left out).
  static nlohmann::json Build();

  static nlohmann::json IsBuildMode();
  static nlohmann::json IsWin();
  static nlohmann::json Stars();
  static nlohmann::json CurLevel();
  /// {"index", "kind", "indx"} of the selection (index into BuildObjects), or null.
  static nlohmann::json SelectedObject();
  /// One entry per build object in the engine's order: kind, indx, root position and z, body
  /// position, angle, scale, sprite size, mass and collider size, layer, view state and error flag.
  static nlohmann::json BuildObjects();

  // Goals and progress.
  /// {"running", "shown", "text", "time"} of the run clock (time: of the run so far, or of the
  /// last one), or null without one.
  static nlohmann::json Clock();
  /// The current pack (the player's first one before a pack is chosen): its name, whether it is
  /// current, current and next level, stored position, and for each playable level
  /// {"level", "access", "stars", "time"}.
  static nlohmann::json Progress();

  // Mechanisms.
  /// One entry per connector in the engine's order: "index" (into BuildObjects), "kind", "joined",
  /// "from" and "to" (the index of the build object whose body it joins, "panel" for the
  /// background panel, null when unjoined), "error"; a motor also has "switch" (its number, or
  /// null without a switch), "on" and "speed" (degrees per second).
  static nlohmann::json Joints();
  /// The motor panel: "switches" shown, by number, "knob" shown, the knob's last "value" and the
  /// "speed" the coupled motors have built up (knob values).
  static nlohmann::json Motors();

  // levels
  /// {"number", "pieces", "tools"} of the level the screen built, or null without one.
  static nlohmann::json Level();
  /// The sound manager's state and what the silent backend has played, oldest first.
  static nlohmann::json Sound();
  /// One entry per sandbox slot on the screen: {"slot", "picture"} (its stored picture shown),
  /// or null off the sandbox.
  static nlohmann::json Slots();
  /// The notice band's text on show, or null when it shows none.
  static nlohmann::json Notice();
};

}  // namespace cw
