#pragma once
// Marks the motor panel's pin (the knob's rest mark); the scene finds it as a singleton.
#include "core/Singleton.h"

namespace cw {

class MotorControlPin : public Singleton<MotorControlPin> {};

}  // namespace cw
