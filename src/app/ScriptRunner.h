#pragma once
// Plays a parsed script into the input state, one frame at a time.
#include <functional>
#include <string>
#include <vector>

#include "app/Script.h"
#include "platform/engine/Math.h"
#include "platform/input/Input.h"

namespace cw {

class ScriptRunner {
 public:
  /// `writeState` writes the state JSON to a file, `writeShot` a PNG of the last drawn frame.
  ScriptRunner(std::vector<ScriptCommand> commands, std::function<bool(const std::string&)> writeState,
               std::function<bool(const std::string&)> writeShot);
  /// Called after Input::BeginFrame and before the frame runs: feeds this frame's input.
  /// Returns false when a command cannot be carried out; `error()` says why.
  bool BeforeFrame();
  /// From now on the pointer goes into SDL's event queue (motion, buttons, wheel, fingers,
  /// and `close` as a quit), read by the loop as a window's events are.
  void UseSdlEvents(bool on) { sdlEvents_ = on; }
  /// True once every command has run.
  bool finished() const;
  const std::string& error() const { return error_; }
  /// A `close` ran without SDL events: the run ends as a closed window's does.
  bool closeRequested() const { return closed_; }

 private:
  bool Start(const ScriptCommand& c);
  void Step();
  // The pointer as the script moves it: straight into the input state, or as SDL events.
  void PointerTo(Vector2 screen);
  void Button(bool down);
  void Wheel(float d);
  void Finger(int id, TouchPhase phase, Vector2 screen);
  Vector2 ToScreen(const ScriptPoint& p) const;

  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  bool firstFrame_ = true;
  // The command being played: frame `step_` of `steps_`. Frames are made as they come, so a
  // long wait or move costs no memory.
  const ScriptCommand* active_ = nullptr;
  long step_ = 0, steps_ = 0;
  Vector2 from_, centre_;
  bool sdlEvents_ = false, closed_ = false;
  Vector2 pointer_;
  std::function<bool(const std::string&)> writeState_, writeShot_;
  std::string error_;
};

}  // namespace cw
