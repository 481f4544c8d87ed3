#pragma once
// The three callback lists of one manipulation state (move, rotate, scale).
#include "build/CallbackList.h"

namespace cw {

class StateFunctions {
 public:
  StateFunctions() = default;
  StateFunctions(CallbackList start, CallbackList stop, CallbackList update)
      : onStart(std::move(start)), onStop(std::move(stop)), onUpdate(std::move(update)) {}

  /// When the touch begins.
  CallbackList onStart;
  /// When the finger lifts.
  CallbackList onStop;
  /// Once per frame while the finger stays down.
  CallbackList onUpdate;
};

}  // namespace cw
