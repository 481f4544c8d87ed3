#pragma once
// From the level editor to the pack and back: a ".lvl" made in the editor becomes a pack level's
// JSON (layout pieces, the tools its machine needs, the machine as its reference solution and an
// opening framing clear of the controls), and a pack level becomes a ".lvl" the editor opens.
#include <optional>
#include <string>
#include <vector>

#include "RecordJson.h"
#include "game/GameLevel.h"
#include "persistence/CustomLevel.h"
#include "persistence/RecordResult.h"

namespace cw {

class LevelPack {
 public:
  using Json = RecordJson::Json;

  struct Framing {
    double x = 0, y = 0, size = 0;
  };

  /// The opening framing of tools/levels/levelkit.py (`Level.frame`): what the player must see
  /// (figure, zones, stars, hints, the machine's parts) inside the part of a 4:3 screen no
  /// control covers; wider screens only show more. `shapes` is a checked `levelShapes` list.
  static Framing Frame(const Json& shapes, const std::string& solution, double margin = 1.0);
  /// The pack level of an editor level. `knob` is the check's motor knob (-1 to 1). What could
  /// not be carried over exactly is said in `notes`; what makes no pack level is an error.
  static RecordResult<Json> FromCustomLevel(const CustomLevel& level, std::optional<double> knob,
                                            std::vector<std::string>* notes);
  /// The editor level of a pack level's JSON (validated as the game reads it). Pieces the
  /// editor has no kind for, and which of its fixed rectangles are ground or walls, travel in
  /// the icon text (the editor keeps it unchanged), where `FromCustomLevel` finds them again.
  static RecordResult<CustomLevel> ToCustomLevel(const Json& level, std::vector<std::string>* notes);
  /// A pack level's text as the pack files are written: one key a line, one piece a line.
  static std::string Dump(const Json& level);
};

}  // namespace cw
