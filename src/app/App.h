#pragma once
// Runs the game: window or headless loop, scripts, pictures and state files.
#include <functional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace cw {

class App {
 public:
  /// Full run from argv; returns the process exit code (0 ok, 1 failure, 2 bad input).
  static int Main(const std::vector<std::string>& args);
  /// Called after each drawn frame with its number (tools that record the run).
  using FrameHook = std::function<void(long frame)>;
  static int Run(const Options& o, const FrameHook& afterFrame = {});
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
