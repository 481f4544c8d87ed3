#pragma once
// Scripts that drive the pointer in headless runs, one command per line.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace cw {

/// A point in a script: pixels from the top-left of the picture, or world units.
struct ScriptPoint {
  bool world = false;
  float x = 0, y = 0;
};

struct ScriptCommand {
  enum class Kind { Wait, Down, Move, Up, Tap, Wheel, Touch, Press, DownOn, Shot, State, Key, Close };
  Kind kind = Kind::Wait;
  int line = 0;
  long count = 1;  ///< frames for wait and move
  ScriptPoint point;
  float wheel = 0;
  int touchId = 0;
  std::string touchPhase;  ///< down, move, up
  std::string text;        ///< control name or file
  int key = 0;             ///< SDL key code of a key press
  int keyMod = 0;          ///< SDL modifiers held with it
};

class Script {
 public:
  /// Parses the script text; on failure returns nothing with "FILE:LINE: reason" in `error`.
  static std::optional<std::vector<ScriptCommand>> Parse(const std::string& text, const std::string& fileName,
                                                         std::string* error);
  /// The same, read line by line from `in`.
  static std::optional<std::vector<ScriptCommand>> Parse(std::istream& in, const std::string& fileName,
                                                         std::string* error);
  /// Longest line read; a longer one is an error, not a memory sink.
  static constexpr size_t kMaxLine = 4096;
};

}  // namespace cw
