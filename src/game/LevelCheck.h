#pragma once
// The level check of the command line (--check): plays the screen's level with its reference
// solution for up to a minute of game time and reports one JSON line,
// {"level": N, "won": bool, "time": s, "stars": n}, with the exit code 0 (won), 1 (not won) or
// 2 (a broken level: missing file, bad JSON, unknown piece).
#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace cw {

class Button;

class LevelCheck : public Component {
 public:
  /// Longest run, in seconds of game time.
  static constexpr float kMaxRunTime = 60;
  /// A run whose bodies have all been at rest this long can change no more and ends early.
  static constexpr float kRestTime = 2;

  /// The screen's play button (scene data); without one the check calls the controller directly.
  Ref<Button> playButton;

  /// Hands the level's reference machine to the screen's start, which builds it as it builds a
  /// player's stored machine.
  void Awake() override;
  void Start() override;

  /// True once a check has its result; `exitCode` then holds the code for the app.
  static bool Finished(int* exitCode);

 private:
  Routine coCheck();
  void Finish(int code);
  /// Nothing can move any more: every dynamic body sleeps, crawls or has fallen far out of the
  /// level, and no kinematic body moves.
  bool AtRest() const;

  static inline bool finished_ = false;
  static inline int exitCode_ = 0;
};

}  // namespace cw
