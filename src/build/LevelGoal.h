#pragma once
// The place a level's figure must reach, as the camera frames it: the end zone is one.
#include "platform/engine/Component.h"

namespace cw {

class LevelGoal : public Component {};

}  // namespace cw
