#pragma once
// How far the player has got with one level; stored as its int value.
#include <cstdint>

namespace cw {

/// Only ever rises: close -> open (opening rule, cloud merge) -> done (solved).
enum class LevelAccessType : int32_t {
  close = 0,
  open = 1,
  done = 2,
};

}  // namespace cw
