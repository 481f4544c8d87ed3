#pragma once
// The view of a bolt: the connector view under the bolt's own name.
#include "build/ConnectorView.h"

namespace cw {

class BoltView : public ConnectorView {};

}  // namespace cw
