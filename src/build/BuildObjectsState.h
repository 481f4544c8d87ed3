#pragma once
// The view state an object shows.
#include <cstdint>

namespace cw {

enum class BuildObjectsState : int32_t {
  unselected = 0,
  selected = 1,
  move = 2,
  rotate = 3,
  scale = 4,
};

}  // namespace cw
