#pragma once
// The game's command line, shared by players, tests and tools.
#include <optional>
#include <string>
#include <vector>

namespace cw {

struct Options {
  std::string scene;  ///< empty: the main menu
  int level = 0;      ///< 0: none given
  std::string dataDir;
  int width = 1280, height = 720;
  bool headless = false;
  long frames = -1;  ///< -1: run until closed
  std::string script, screenshot, state;
  bool check = false;
  /// A run file to replay (--play-run), and an MP4 to record the replay into (--video).
  std::string playRun, video;
  /// Share codes (the browser's ?run=CODE and ?machine=LEVEL:CODE): a run to replay, or a
  /// machine to open its level with. Checked by Parse.
  std::string runCode, machineCode;
  bool sdlEvents = false;  ///< the script's input goes through SDL's event queue
  std::string lang;  ///< "EN" or "RU"; empty: the system's language
  bool help = false;
};

class CommandLine {
 public:
  /// Parses argv[1..]; on failure returns nothing and sets `error` to a message naming the option.
  static std::optional<Options> Parse(const std::vector<std::string>& args, std::string* error);
  static std::string Usage();
};

}  // namespace cw
