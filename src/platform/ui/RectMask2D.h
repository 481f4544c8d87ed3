#pragma once
// Clips the drawing and the hits of everything below its object to the object's rectangle.
#include "platform/engine/Component.h"

namespace cw {

class RectMask2D : public Component {};

}  // namespace cw
