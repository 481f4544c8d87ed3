#pragma once
// Marks the figure the player must bring home; the end zone follows the first one it finds.
// Sits on the object whose pivot counts (the one with the figure's rigid body and collider).
#include "build/LevelFigure.h"

namespace cw {

class GreenFigure : public LevelFigure {};

}  // namespace cw
