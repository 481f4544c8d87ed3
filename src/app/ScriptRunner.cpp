#include "app/ScriptRunner.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasSystem.h"

namespace cw {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::function<bool(const std::string&)> writeState,
                           std::function<bool(const std::string&)> writeShot)
    : commands_(std::move(commands)), writeState_(std::move(writeState)), writeShot_(std::move(writeShot)) {}

bool ScriptRunner::finished() const { return next_ >= commands_.size() && !active_; }

Vector2 ScriptRunner::ToScreen(const ScriptPoint& p) const {
  if (p.world) {
    if (Camera* cam = Camera::main()) {
      Vector3 s = cam->WorldToScreenPoint(Vector3{p.x, p.y, 0});
      return {s.x, s.y};
    }
    return {p.x, p.y};
  }
  // Scripts count from the top-left of the picture; the game from the bottom-left.
  return {p.x, static_cast<float>(Graphics::height()) - p.y};
}

bool ScriptRunner::Start(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  auto at = [&c, this](const std::string& why) {
    error_ = "script line " + std::to_string(c.line) + ": " + why;
    return false;
  };
  long steps = 1;
  switch (c.kind) {
    case K::Wait:
    case K::Move:
      steps = c.count;
      break;
    case K::Tap:
      steps = 2;
      break;
    case K::Press:
    case K::DownOn:
      if (!CanvasSystem::FindControlCenter(c.text, &centre_)) return at("no control named '" + c.text + "' on screen");
      steps = c.kind == K::Press ? 2 : 1;
      break;
    case K::Shot:
      if (!writeShot_(c.text)) return at("cannot write picture '" + c.text + "'");
      steps = 0;
      break;
    case K::State:
      if (!writeState_(c.text)) return at("cannot write state '" + c.text + "'");
      steps = 0;
      break;
    default:
      break;
  }
  if (steps > 0) {
    active_ = &c;
    step_ = 0;
    steps_ = steps;
  }
  return true;
}

void ScriptRunner::Step() {
  using K = ScriptCommand::Kind;
  const ScriptCommand& c = *active_;
  const long i = step_++;
  switch (c.kind) {
    case K::Down:
    case K::Tap:
      if (i == 0) {
        Input::SetMousePosition(ToScreen(c.point));
        Input::SetMouseButton(0, true);
      } else {
        Input::SetMouseButton(0, false);
      }
      break;
    case K::Up:
      Input::SetMouseButton(0, false);
      break;
    case K::Move:
      // The start is wherever the pointer is when the move begins.
      if (i == 0) from_ = Input::mousePosition();
      Input::SetMousePosition(Vector2::Lerp(from_, ToScreen(c.point), float(i + 1) / float(c.count)));
      break;
    case K::Wheel:
      Input::AddWheel(c.wheel);
      break;
    case K::Touch: {
      const TouchPhase ph = c.touchPhase == "down" ? TouchPhase::Began
                            : c.touchPhase == "up" ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
      Input::SetTouch(c.touchId, ph, ToScreen(c.point));
      break;
    }
    case K::Press:
    case K::DownOn:
      Input::SetMousePosition(centre_);
      Input::SetMouseButton(0, i == 0);
      break;
    default:
      break;
  }
  if (step_ >= steps_) active_ = nullptr;
}

bool ScriptRunner::BeforeFrame() {
  // Commands that take no frame (files) run as soon as they come up.
  while (!active_ && next_ < commands_.size()) {
    if (!Start(commands_[next_++])) return false;
  }
  if (active_) Step();
  return true;
}

}  // namespace cw
