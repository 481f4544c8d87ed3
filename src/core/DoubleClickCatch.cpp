#include "core/DoubleClickCatch.h"

#include <utility>

#include "platform/engine/Time.h"

namespace cw {

DoubleClickCatch::DoubleClickCatch(std::function<void()> cb) : onDoubleClick(std::move(cb)) {}

void DoubleClickCatch::OnDown() {
  const double now = Time::wallTime;
  stateOff = now - timeUp > timeClick;
  timeDown = now;
}

void DoubleClickCatch::OnUp() {
  const double now = Time::wallTime;
  if (now - timeDown < timeClick && !stateOff) {
    // Off before the call: a callback that taps again must not see this pair a second time.
    stateOff = true;
    if (onDoubleClick) onDoubleClick();
  }
  timeUp = now;
}

}  // namespace cw
