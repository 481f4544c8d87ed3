#pragma once
// A level's figure (the one to bring home, a glass one): parts are placed over figures freely,
// a figure never counts as an overlap.
#include "platform/engine/Component.h"

namespace cw {

class LevelFigure : public Component {};

}  // namespace cw
