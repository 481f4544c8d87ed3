#include "app/ScriptRunner.h"

#include <SDL.h>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasSystem.h"

namespace cw {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::function<bool(const std::string&)> writeState,
                           std::function<bool(const std::string&)> writeShot)
    : commands_(std::move(commands)), writeState_(std::move(writeState)), writeShot_(std::move(writeShot)) {}

bool ScriptRunner::finished() const { return next_ >= commands_.size() && frames_.empty(); }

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

bool ScriptRunner::Expand(const ScriptCommand& c) {
  using K = ScriptCommand::Kind;
  auto at = [this](const ScriptCommand& cmd, const std::string& why) {
    error_ = "script line " + std::to_string(cmd.line) + ": " + why;
    return false;
  };
  switch (c.kind) {
    case K::Wait:
      for (long i = 0; i < c.count; ++i) frames_.push_back([] {});
      return true;
    case K::Down:
    case K::Tap: {
      ScriptPoint p = c.point;
      frames_.push_back([this, p] {
        Input::SetMousePosition(ToScreen(p));
        Input::SetMouseButton(0, true);
      });
      if (c.kind == K::Tap) frames_.push_back([] { Input::SetMouseButton(0, false); });
      return true;
    }
    case K::Up:
      frames_.push_back([] { Input::SetMouseButton(0, false); });
      return true;
    case K::Move: {
      // The start is wherever the pointer is when the move begins.
      auto from = std::make_shared<Vector2>();
      ScriptPoint p = c.point;
      long n = c.count;
      for (long i = 1; i <= n; ++i) {
        frames_.push_back([this, from, p, i, n] {
          if (i == 1) *from = Input::mousePosition();
          Vector2 to = ToScreen(p);
          Input::SetMousePosition(Vector2::Lerp(*from, to, static_cast<float>(i) / n));
        });
      }
      return true;
    }
    case K::Key: {
      const int key = c.key, mod = c.keyMod;
      // Into SDL's queue: the frame loop reads it as it reads a real keyboard.
      frames_.push_back([key, mod] {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = key;
        e.key.keysym.mod = static_cast<Uint16>(mod);
        SDL_PushEvent(&e);
        e.type = SDL_KEYUP;
        e.key.state = SDL_RELEASED;
        SDL_PushEvent(&e);
      });
      return true;
    }
    case K::Wheel: {
      float d = c.wheel;
      frames_.push_back([d] { Input::AddWheel(d); });
      return true;
    }
    case K::Touch: {
      ScriptPoint p = c.point;
      int id = c.touchId;
      TouchPhase ph = c.touchPhase == "down" ? TouchPhase::Began
                      : c.touchPhase == "up" ? TouchPhase::Ended
                                             : TouchPhase::Moved;
      frames_.push_back([this, p, id, ph] { Input::SetTouch(id, ph, ToScreen(p)); });
      return true;
    }
    case K::Press:
    case K::DownOn: {
      Vector2 centre;
      if (!CanvasSystem::FindControlCenter(c.text, &centre)) return at(c, "no control named '" + c.text + "' on screen");
      frames_.push_back([centre] {
        Input::SetMousePosition(centre);
        Input::SetMouseButton(0, true);
      });
      if (c.kind == K::Press) frames_.push_back([] { Input::SetMouseButton(0, false); });
      return true;
    }
    case K::Shot:
      if (!writeShot_(c.text)) return at(c, "cannot write picture '" + c.text + "'");
      return true;
    case K::State:
      if (!writeState_(c.text)) return at(c, "cannot write state '" + c.text + "'");
      return true;
  }
  return true;
}

bool ScriptRunner::BeforeFrame() {
  // Commands that take no frame (files) run as soon as they come up.
  while (frames_.empty() && next_ < commands_.size()) {
    if (!Expand(commands_[next_++])) return false;
  }
  if (!frames_.empty()) {
    auto f = std::move(frames_.front());
    frames_.pop_front();
    f();
  }
  return true;
}

}  // namespace cw
