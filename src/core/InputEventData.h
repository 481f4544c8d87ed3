#pragma once
// One pointer event of the "OnInput" stream; published by value, a new record per event.
#include "core/InputEventType.h"
#include "platform/engine/Math.h"

namespace cw {

struct InputEventData {
  InputEventType type = InputEventType::onUp;
  /// World coordinates of the pointer.
  Vector2 position;
};

}  // namespace cw
