#pragma once
// What a level's run is for, as the camera frames it: the place the figure must reach (the end
// zone is one) and what it may pick up on the way (the stars).
#include "platform/engine/Component.h"

namespace cw {

class LevelGoal : public Component {};

class LevelPickup : public Component {};

}  // namespace cw
