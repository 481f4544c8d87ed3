#pragma once
// Pointer state for the current frame: mouse button 0, position, wheel, touches; the text typed goes to TextInput.
// Fed from SDL events by the app, or from a script; read by the game.
//
// Every change is seen for at least one frame: a press and its release arriving between the same
// two frames (a quick tap, a script's down and up) show as "went down" in this frame and
// "went up" in the next. Such a later change waits, in order, and BeginFrame applies it; the
// same holds for a touch that begins and ends between two frames.
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

union SDL_Event;

namespace cw {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// One key press of the frame (auto-repeats of a held key count as presses): an SDL key code
/// and the modifiers held with it.
struct KeyPress {
  int key = 0;
  bool shift = false, ctrl = false, alt = false;
  bool repeat = false;
};

struct Touch {
  int fingerId = 0;
  Vector2 position;  // pixels, origin bottom-left
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // Reading (game code).
  static bool GetMouseButtonDown(int button);  ///< went down this frame
  static bool GetMouseButton(int button);      ///< held
  static bool GetMouseButtonUp(int button);    ///< went up this frame
  static Vector2 mousePosition();              ///< pixels, origin bottom-left
  static float mouseScrollDelta();             ///< wheel this frame, + away from the user
  static int touchCount();
  static Touch GetTouch(int i);
  static const std::vector<Touch>& touches();
  /// Keys pressed this frame, in order (SDL key codes, SDLK_...).
  static const std::vector<KeyPress>& keyPresses();
  /// True when the key went down (or repeated) this frame.
  static bool GetKeyDown(int key);
  /// True while the key is held.
  static bool GetKey(int key);
  /// Either Shift key held.
  static bool shiftHeld();
  /// The device has a touch screen: SDL knows one, or a finger has touched (a browser tells of
  /// its screen only then).
  static bool touchScreen();

  // Feeding (app, scripts, tests).
  /// Start of a frame: "this frame" flags clear, ended touches drop, moved touches go stationary.
  static void BeginFrame();
  static void SetMousePosition(Vector2 p);
  static void SetMouseButton(int button, bool down);
  static void AddWheel(float d);
  static void SetTouch(int fingerId, TouchPhase phase, Vector2 p);
  static void AddKeyPress(const KeyPress& press);
  /// Reads every event waiting in SDL's queue into this frame's state; `other` sees each event
  /// too (the app's quit and resize). The events subsystem is started when needed, so a
  /// headless run reads the queue as a window does.
  static void PollSdlEvents(int windowHeight, void (*other)(const SDL_Event&, void*) = nullptr, void* ctx = nullptr);
  /// Translates one SDL event (synthetic mouse-from-touch events are ignored).
  static void ProcessSdlEvent(const SDL_Event& e, int windowHeight);
  /// The same when the frame width is known (finger positions come normalized to the window).
  static void ProcessSdlEvent(const SDL_Event& e, int windowWidth, int windowHeight);
  /// Switches off SDL's synthetic mouse-from-touch and touch-from-mouse events. Done by the first
  /// ProcessSdlEvent too; call it before opening the window to be sure.
  static void ConfigureSdl();
  /// True while changes wait for a coming frame (see above).
  static bool pendingChanges();
  /// Forgets all state, including waiting changes.
  static void Reset();
};

}  // namespace cw
