#pragma once
// Kinds of pointer event in the "OnInput" stream.
#include <cstdint>

namespace cw {

enum class InputEventType : int32_t {
  onUp = 0,
  onDown = 1,
  onMove = 2,
  /// Published right after every onDown, at the same position.
  onAfterDown = 3,
};

}  // namespace cw
