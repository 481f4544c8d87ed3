#pragma once
// The view of a motor: the connector view under the motor's own name.
#include "build/ConnectorView.h"

namespace cw {

class MotorView : public ConnectorView {};

}  // namespace cw
