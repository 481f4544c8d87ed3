#include "platform/input/Input.h"

#include "platform/input/TextInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>

#include "platform/log/Log.h"

namespace cw {

namespace {

constexpr int kButtons = 3;  // left, right, middle

// A change that could not be shown this frame without hiding an earlier one (a press and its
// release in one frame, a motion after a press): it waits in order and is applied at the next
// BeginFrame.
struct MouseChange {
  bool isButton = false;
  int button = 0;
  bool down = false;
  Vector2 position;
};

struct TouchChange {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vector2 position;
};

struct State {
  bool held[kButtons] = {};
  bool wentDown[kButtons] = {};
  bool wentUp[kButtons] = {};
  Vector2 mouse;
  float wheel = 0;
  std::deque<MouseChange> pendingMouse;
  std::vector<Touch> touches;
  std::deque<TouchChange> pendingTouches;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;  // SDL finger -> our small id
  std::vector<KeyPress> keys;
  std::vector<int> heldKeys;  // keys down now
  bool hintsSet = false;
  bool eventsStarted = false;
  bool fingerSeen = false;  // the device has a touch screen, whatever SDL counts
};

State& S() {
  static State s;
  return s;
}

bool IsEnd(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

// True when applied (or dropped as meaningless), false when it must wait for the next frame.
bool ApplyMouse(const MouseChange& c) {
  State& s = S();
  if (!c.isButton) {
    // A press is seen where it happened: motion after a button change waits for the next frame
    // (a quick swipe in a slow frame would otherwise press at the swipe's end and drag nothing).
    for (int b = 0; b < kButtons; ++b)
      if (s.wentDown[b] || s.wentUp[b]) return false;
    s.mouse = c.position;
    return true;
  }
  if (s.held[c.button] == c.down) return true;
  if (s.wentDown[c.button] || s.wentUp[c.button]) return false;
  s.held[c.button] = c.down;
  (c.down ? s.wentDown : s.wentUp)[c.button] = true;
  return true;
}

void QueueOrApplyMouse(const MouseChange& c) {
  State& s = S();
  if (!s.pendingMouse.empty() || !ApplyMouse(c)) s.pendingMouse.push_back(c);
}

Touch* FindTouch(int id) {
  for (Touch& t : S().touches)
    if (t.fingerId == id) return &t;
  return nullptr;
}

bool ApplyTouch(const TouchChange& c) {
  State& s = S();
  Touch* t = FindTouch(c.fingerId);
  if (!t) {
    // An end for a finger nobody saw go down means nothing.
    if (!IsEnd(c.phase)) s.touches.push_back(Touch{c.fingerId, c.position, TouchPhase::Began});
    return true;
  }
  if (IsEnd(t->phase)) return IsEnd(c.phase);  // a new press of the same finger waits; a second end is dropped
  if (IsEnd(c.phase)) {
    if (t->phase == TouchPhase::Began) return false;  // the press must be seen for a frame first
    t->phase = c.phase;
    t->position = c.position;
    return true;
  }
  if (t->phase != TouchPhase::Began && (c.phase == TouchPhase::Moved || !(c.position == t->position)))
    t->phase = TouchPhase::Moved;
  t->position = c.position;
  return true;
}

bool HasPendingTouch(int id) {
  for (const TouchChange& c : S().pendingTouches)
    if (c.fingerId == id) return true;
  return false;
}

void QueueOrApplyTouch(const TouchChange& c) {
  State& s = S();
  if (HasPendingTouch(c.fingerId) || !ApplyTouch(c)) s.pendingTouches.push_back(c);
}

int SmallestFreeFinger() {
  int id = 0;
  for (bool taken = true; taken; ++id) {
    taken = false;
    for (auto& [k, v] : S().fingers)
      if (v == id) taken = true;
    if (!taken) return id;
  }
  return id;
}

}  // namespace

bool Input::GetMouseButtonDown(int button) { return button >= 0 && button < kButtons && S().wentDown[button]; }
bool Input::GetMouseButton(int button) { return button >= 0 && button < kButtons && S().held[button]; }
bool Input::GetMouseButtonUp(int button) { return button >= 0 && button < kButtons && S().wentUp[button]; }
Vector2 Input::mousePosition() { return S().mouse; }
float Input::mouseScrollDelta() { return S().wheel; }
int Input::touchCount() { return static_cast<int>(S().touches.size()); }

Touch Input::GetTouch(int i) {
  const auto& t = S().touches;
  if (i < 0 || i >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(i)];
}

const std::vector<Touch>& Input::touches() { return S().touches; }

const std::vector<KeyPress>& Input::keyPresses() { return S().keys; }

bool Input::GetKeyDown(int key) {
  for (const KeyPress& k : S().keys)
    if (k.key == key) return true;
  return false;
}

void Input::AddKeyPress(const KeyPress& press) { S().keys.push_back(press); }

bool Input::GetKey(int key) {
  const auto& h = S().heldKeys;
  return std::find(h.begin(), h.end(), key) != h.end();
}

bool Input::shiftHeld() { return GetKey(SDLK_LSHIFT) || GetKey(SDLK_RSHIFT); }

void Input::PollSdlEvents(int windowHeight, void (*other)(const SDL_Event&, void*), void* ctx) {
  State& s = S();
  if (!s.eventsStarted && !SDL_WasInit(SDL_INIT_EVENTS)) {
    if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0) {
      Log::Warn("Input: no SDL events: %s", SDL_GetError());
      return;
    }
    s.eventsStarted = true;
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (other) other(e, ctx);
    ProcessSdlEvent(e, windowHeight);
  }
}
void Input::BeginFrame() {
  State& s = S();
  for (int b = 0; b < kButtons; ++b) s.wentDown[b] = s.wentUp[b] = false;
  s.wheel = 0;
  s.keys.clear();
  auto& t = s.touches;
  t.erase(std::remove_if(t.begin(), t.end(), [](const Touch& x) { return IsEnd(x.phase); }), t.end());
  for (Touch& x : t) x.phase = TouchPhase::Stationary;

  // Replay what waited, in order; whatever collides again waits another frame.
  auto mouse = std::move(s.pendingMouse);
  s.pendingMouse.clear();
  for (const MouseChange& c : mouse) QueueOrApplyMouse(c);
  auto touches = std::move(s.pendingTouches);
  s.pendingTouches.clear();
  for (const TouchChange& c : touches) QueueOrApplyTouch(c);
}

void Input::SetMousePosition(Vector2 p) { QueueOrApplyMouse(MouseChange{false, 0, false, p}); }

void Input::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= kButtons) {
    Log::Warn("Input: no mouse button %d", button);
    return;
  }
  QueueOrApplyMouse(MouseChange{true, button, down, {}});
}

void Input::AddWheel(float d) {
  if (std::isfinite(d)) S().wheel += d;
}

void Input::SetTouch(int fingerId, TouchPhase phase, Vector2 p) {
  S().fingerSeen = true;
  QueueOrApplyTouch(TouchChange{fingerId, phase, p});
}

bool Input::touchScreen() { return S().fingerSeen || SDL_GetNumTouchDevices() > 0; }

bool Input::pendingChanges() { return !S().pendingMouse.empty() || !S().pendingTouches.empty(); }

void Input::ConfigureSdl() {
  // Touches and mouse stay apart: one press must not arrive twice, once as each.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  S().hintsSet = true;
}

void Input::ProcessSdlEvent(const SDL_Event& e, int windowHeight) {
  int width = windowHeight;
  if (e.type == SDL_FINGERDOWN || e.type == SDL_FINGERMOTION || e.type == SDL_FINGERUP) {
    // Fingers come normalized to the window; the frame may be sized differently from it.
    if (SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID)) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(w, &ww, &wh);
      if (ww > 0 && wh > 0) width = static_cast<int>(std::lround(float(ww) * float(windowHeight) / float(wh)));
    }
  }
  if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) {
    // The mouse comes in the window's points; a high-density frame has more pixels than that.
    const Uint32 id = e.type == SDL_MOUSEMOTION ? e.motion.windowID : e.button.windowID;
    int ww = 0, wh = 0;
    if (SDL_Window* w = SDL_GetWindowFromID(id)) SDL_GetWindowSize(w, &ww, &wh);
    if (wh > 0 && wh != windowHeight) {
      const double k = double(windowHeight) / double(wh);
      SDL_Event scaled = e;
      if (e.type == SDL_MOUSEMOTION) {
        scaled.motion.x = int(std::lround(e.motion.x * k));
        scaled.motion.y = int(std::lround(e.motion.y * k));
      } else {
        scaled.button.x = int(std::lround(e.button.x * k));
        scaled.button.y = int(std::lround(e.button.y * k));
      }
      return ProcessSdlEvent(scaled, width, windowHeight);
    }
  }
  ProcessSdlEvent(e, width, windowHeight);
}

void Input::ProcessSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight) {
  State& s = S();
  if (!s.hintsSet) ConfigureSdl();
  const float H = static_cast<float>(windowHeight);
  auto mousePos = [H](int x, int y) { return Vector2{static_cast<float>(x), H - static_cast<float>(y)}; };
  switch (e.type) {
    case SDL_TEXTINPUT:
      TextInput::ProcessSdlEvent(e);
      return;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      SetMousePosition(mousePos(e.motion.x, e.motion.y));
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
              : e.button.button == SDL_BUTTON_MIDDLE                                    ? 2
                                                                                        : -1;
      if (b < 0) return;
      SetMousePosition(mousePos(e.button.x, e.button.y));
      SetMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN);
      return;
    }
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
      float y = e.wheel.preciseY;
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
      AddWheel(y);
      return;
    }
    case SDL_KEYUP: {
      auto& h = s.heldKeys;
      h.erase(std::remove(h.begin(), h.end(), static_cast<int>(e.key.keysym.sym)), h.end());
      return;
    }
    case SDL_KEYDOWN: {
      // The editing keys a text field needs go to the typed text too.
      TextInput::ProcessSdlEvent(e);
      if (!GetKey(e.key.keysym.sym)) s.heldKeys.push_back(static_cast<int>(e.key.keysym.sym));
      const Uint16 mod = e.key.keysym.mod;
      AddKeyPress(KeyPress{static_cast<int>(e.key.keysym.sym), (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
                           (mod & KMOD_ALT) != 0, e.key.repeat != 0});
      return;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const auto key = std::make_pair(e.tfinger.touchId, e.tfinger.fingerId);
      auto it = s.fingers.find(key);
      if (it == s.fingers.end()) {
        if (e.type == SDL_FINGERUP) return;
        it = s.fingers.emplace(key, SmallestFreeFinger()).first;
      }
      const int id = it->second;
      const Vector2 p{e.tfinger.x * static_cast<float>(windowWidth), H - e.tfinger.y * H};
      TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                         : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                  : TouchPhase::Moved;
      if (e.type == SDL_FINGERUP) s.fingers.erase(it);
      SetTouch(id, phase, p);
      return;
    }
    default:
      return;
  }
}



void Input::Reset() {
  const bool hints = S().hintsSet;
  const bool events = S().eventsStarted;
  S() = State{};
  S().hintsSet = hints;
  S().eventsStarted = events;
}

}  // namespace cw
