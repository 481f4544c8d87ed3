/*
 * Plays a parsed script into the game, one step per frame. BeforeFrame starts commands in order:
 * Start checks a command and sets how many frames it takes, and Step carries out one of those
 * frames until active_ is cleared. Pointer, wheel and touch go either straight to Input or, with
 * sdlEvents_, through SDL's event queue; keys go through the queue in both modes. Positions are
 * held counted from the bottom left and flipped again for SDL.
 */
#include "app/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/ui/CanvasSystem.h"

namespace cw {

ScriptRunner::ScriptRunner(std::vector<ScriptCommand> commands, std::function<bool(const std::string&)> writeState,
                           std::function<bool(const std::string&)> writeShot)
    : commands_(std::move(commands)), writeState_(std::move(writeState)), writeShot_(std::move(writeShot)) {}

// The last command may still have frames to go after next_ has passed it, hence the test of
// active_.
bool ScriptRunner::finished() const { return next_ >= commands_.size() && !active_; }

Vector2 ScriptRunner::ToScreen(const ScriptPoint& p) const {
  // World points are converted at the moment of the call; with no main camera the numbers are used
  // as they stand. For picture points in a picture 720 high, a script y of 100 becomes 620.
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
      // Laid out first: on a screen's first frame the controls have not been placed yet.
      if (CanvasSystem* canvas = CanvasSystem::Current()) canvas->Layout();
      if (!CanvasSystem::FindControlCenter(c.text, &centre_)) return at("no control named '" + c.text + "' on screen");
      steps = c.kind == K::Press ? 2 : 1;
      break;
    case K::Shot:
      if (!writeShot_(c.text)) return at("cannot write picture '" + c.text + "'");
      // Zero frames leaves active_ null, so BeforeFrame goes on to the next command at once.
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
    // Points into commands_, so that vector must not change while a command is active.
    active_ = &c;
    step_ = 0;
    steps_ = steps;
  }
  return true;
}

void ScriptRunner::PointerTo(Vector2 screen) {
  // Remembered because queued events are read later; Button and the start of a move use it in that
  // mode.
  pointer_ = screen;
  if (!sdlEvents_) {
    Input::SetMousePosition(screen);
    return;
  }
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = int(std::lround(screen.x));
  e.motion.y = int(std::lround(float(Graphics::height()) - screen.y));  // SDL counts from the top
  SDL_PushEvent(&e);
}

void ScriptRunner::Button(bool down) {
  if (!sdlEvents_) {
    Input::SetMouseButton(0, down);
    return;
  }
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = int(std::lround(pointer_.x));
  e.button.y = int(std::lround(float(Graphics::height()) - pointer_.y));
  SDL_PushEvent(&e);
}

void ScriptRunner::Wheel(float d) {
  if (!sdlEvents_) {
    Input::AddWheel(d);
    return;
  }
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // The whole-number field loses fractions (0.4 becomes 0), so preciseY carries the exact amount.
  e.wheel.y = int(std::lround(d));
  e.wheel.preciseY = d;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  SDL_PushEvent(&e);
}

void ScriptRunner::Finger(int id, TouchPhase phase, Vector2 screen) {
  if (!sdlEvents_) {
    Input::SetTouch(id, phase, screen);
    return;
  }
  SDL_Event e{};
  e.type = phase == TouchPhase::Began ? SDL_FINGERDOWN : phase == TouchPhase::Ended ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.touchId = 1;
  e.tfinger.fingerId = id;
  // SDL gives finger positions as fractions of the window: x 640 of 1280 is 0.5, and y is flipped
  // to count from the top. max keeps a size of 0 from dividing by zero.
  e.tfinger.x = screen.x / float(std::max(1, Graphics::width()));
  e.tfinger.y = 1 - screen.y / float(std::max(1, Graphics::height()));
  e.tfinger.pressure = 1;
  SDL_PushEvent(&e);
}

void ScriptRunner::Step() {
  using K = ScriptCommand::Kind;
  const ScriptCommand& c = *active_;
  const long i = step_++;
  switch (c.kind) {
    case K::Down:
    case K::Tap:
      if (i == 0) {
        PointerTo(ToScreen(c.point));
        Button(true);
      } else {
        Button(false);
      }
      break;
    case K::Up:
      Button(false);
      break;
    case K::Move:
      // The start is wherever the pointer is when the move begins.
      if (i == 0) from_ = sdlEvents_ ? pointer_ : Input::mousePosition();
      // i + 1 makes the last frame land on the target: with a count of 4 the fractions are 0.25,
      // 0.5, 0.75 and 1.
      PointerTo(Vector2::Lerp(from_, ToScreen(c.point), float(i + 1) / float(c.count)));
      break;
    case K::Wheel:
      Wheel(c.wheel);
      break;
    case K::Touch: {
      const TouchPhase ph = c.touchPhase == "down" ? TouchPhase::Began
                            : c.touchPhase == "up" ? TouchPhase::Ended
                                                   : TouchPhase::Moved;
      Finger(c.touchId, ph, ToScreen(c.point));
      break;
    }
    case K::Press:
    case K::DownOn:
      if (i == 0) PointerTo(centre_);
      // Press has two frames, down then up; DownOn has one, so the button stays held.
      Button(i == 0);
      break;
    case K::Key: {
      // Into SDL's queue: the frame loop reads it as it reads a real keyboard.
      SDL_Event e{};
      e.type = SDL_KEYDOWN;
      e.key.state = SDL_PRESSED;
      e.key.keysym.sym = c.key;
      e.key.keysym.mod = static_cast<Uint16>(c.keyMod);
      SDL_PushEvent(&e);
      // The same event is reused, so the release carries the same key and modifiers.
      e.type = SDL_KEYUP;
      e.key.state = SDL_RELEASED;
      SDL_PushEvent(&e);
      break;
    }
    case K::Close: {
      if (!sdlEvents_) {
        closed_ = true;
        break;
      }
      SDL_Event e{};
      e.type = SDL_QUIT;
      SDL_PushEvent(&e);
      break;
    }
    default:
      break;
  }
  if (step_ >= steps_) active_ = nullptr;
}

bool ScriptRunner::BeforeFrame() {
  // The first screen runs one frame before the script starts, so a press on the first line
  // meets controls that are set up to take it.
  if (firstFrame_) {
    firstFrame_ = false;
    return true;
  }
  // Commands that take no frame (files) run as soon as they come up.
  while (!active_ && next_ < commands_.size()) {
    // next_ moves on before the result is known; a failed start leaves its reason in error_ and
    // ends the call with false.
    if (!Start(commands_[next_++])) return false;
  }
  if (active_) Step();
  return true;
}

}  // namespace cw
