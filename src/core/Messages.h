#pragma once
// Texts for the player from code below the controls that show them: the screen's error box and
// toast answer these. With neither on the screen nothing shows.
#include <string>

#include "core/EventManager.h"

namespace cw {

class Messages {
 public:
  /// The error box's text (a std::string).
  static inline const std::string eError = "eErrorMessage";
  /// The toast's text key (a std::string).
  static inline const std::string eToast = "eShortMessage";

  static void Error(const std::string& text) { EventManager::SetEvent(eError, text); }
  static void Toast(const std::string& key) { EventManager::SetEvent(eToast, key); }
};

}  // namespace cw
