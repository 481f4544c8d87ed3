#pragma once
// Runs the game: window or headless loop, scripts, pictures and state files.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "persistence/RunFile.h"

namespace cw {

class App {
 public:
  /// Full run from argv; returns the process exit code (0 ok, 1 failure, 2 bad input).
  static int Main(const std::vector<std::string>& args);
  /// Called after each drawn frame with its number (tools that record the run).
  using FrameHook = std::function<void(long frame)>;
  static int Run(const Options& o, const FrameHook& afterFrame = {});
  /// The start-up the window and the page share. The first screen of `o` (a replay or a
  /// shared run plays its level); empty with `error` when no such screen exists.
  static std::string FirstScene(const Options& o, const std::optional<RunRecord>& run, std::string* error);
  /// Hands the launch (level, check, run or machine to play, language) to the first screen and
  /// builds it, with the clock at zero; false when it cannot be built.
  static bool Start(const Options& o, const std::optional<RunRecord>& run, const std::string& scene, bool headless);
  /// The frame step the window and the page share: one frame of `dt` seconds drawn and
  /// presented (`drawn` sees it before it is shown); true when the game asks to stop, with
  /// its exit code in `code`.
  static bool Step(float dt, int* code, const std::function<void()>& drawn = {});
  /// Something still wants frames: a routine, tween or simulation runs, input is pending, or
  /// the pointer is held. A loop that sees two frames without it may stop drawing.
  static bool SomethingMoves();
  /// Seconds since the last frame as game time: a stall must not fling the machine.
  static float FrameTime(double seconds);
  /// Wall time the loop spent without a frame (asleep waiting for input, or cut off a long
  /// frame): not game time, but input timing and played time count it.
  static void Asleep(double seconds);
};

}  // namespace cw
