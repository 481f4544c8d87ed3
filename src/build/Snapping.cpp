/*
 * Decides when snapping applies, rounds values to steps and remembers the frame in which a snap
 * last happened.
 */
#include "build/Snapping.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/Input.h"

namespace cw {

bool Snapping::active() { return toggled || Input::shiftHeld(); }

// Halves round away from zero: 0.375 with step 0.25 gives 0.5. A step of 0 or less leaves the
// value alone.
float Snapping::Snap(float v, float step) { return step > 0 ? std::round(v / step) * step : v; }

void Snapping::Used() { snappedFrame = Time::frameCount; }

bool Snapping::usedNow() { return snappedFrame == Time::frameCount; }

}  // namespace cw
