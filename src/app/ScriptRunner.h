#pragma once
// Plays a parsed script into the input state, one frame at a time.
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/Math.h"

namespace cw {

class ScriptRunner {
 public:
  /// `writeState` writes the state JSON to a file, `writeShot` a PNG of the last drawn frame.
  ScriptRunner(std::vector<ScriptCommand> commands, std::function<bool(const std::string&)> writeState,
               std::function<bool(const std::string&)> writeShot);
  /// Called after Input::BeginFrame and before the frame runs: feeds this frame's input.
  /// Returns false when a command cannot be carried out; `error()` says why.
  bool BeforeFrame();
  /// True once every command has run.
  bool finished() const;
  const std::string& error() const { return error_; }

 private:
  bool Start(const ScriptCommand& c);
  void Step();
  Vector2 ToScreen(const ScriptPoint& p) const;

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  // The command being played: frame `step_` of `steps_`. Frames are made as they come, so a
  // long wait or move costs no memory.
  const ScriptCommand* active_ = nullptr;
  long step_ = 0, steps_ = 0;
  Vector2 from_, centre_;
  std::function<bool(const std::string&)> writeState_, writeShot_;
  std::string error_;
};

}  // namespace cw
