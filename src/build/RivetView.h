#pragma once
// The view of a rivet: the connector view under the rivet's own name.
#include "build/ConnectorView.h"

namespace cw {

class RivetView : public ConnectorView {};

}  // namespace cw
