#pragma once
// Word from code below the parts that answer it: texts for the player, which the screen's error
// box and toast show (with neither on the screen nothing shows), and the machine's undo steps,
// which the undo manager records.
#include <string>

#include "core/EventManager.h"

namespace cw {

class Messages {
 public:
  /// The error box's text (a std::string).
  static inline const std::string eError = "eErrorMessage";
  /// The toast's text key (a std::string).
  static inline const std::string eToast = "eShortMessage";

  /// A completed touch changed the machine (no argument).
  static inline const std::string eStep = "eUndoStep";

  static void Error(const std::string& text) { EventManager::SetEvent(eError, text); }
  static void Step() { EventManager::SetEvent(eStep); }
  static void Toast(const std::string& key) { EventManager::SetEvent(eToast, key); }
};

}  // namespace cw
