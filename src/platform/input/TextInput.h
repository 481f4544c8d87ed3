#pragma once
// Typed text for the one focused text field: the window's text events, or a script's.
#include <functional>
#include <string>

union SDL_Event;

namespace cw {

class TextInput {
 public:
  /// Keeps text, backspace and return key events (the frame loop passes every event).
  static void ProcessSdlEvent(const SDL_Event& e);
  /// Text typed since the last take; a backspace is '\b', return is '\n'.
  static std::string Take();
  /// Adds typed text as if from the keyboard (scripts, tests).
  static void Type(const std::string& text);
  /// Asks the window for text events while a field has the focus.
  static void SetActive(bool on);
  /// Told when a field takes (true) or leaves the focus, where typing comes from elsewhere than
  /// the window (a phone's keyboard opens for a page's input element).
  static inline std::function<void(bool)> focusChanged;
  static void Clear();
};

}  // namespace cw
