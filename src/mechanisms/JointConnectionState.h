#pragma once
// A connector's error flag: set by its Joint when it found no two bodies to join. A kind of
// placement error, so the check before simulation finds it and names it.
#include <string>

#include "build/ObjectOverlap.h"

namespace cw {

class JointConnectionState : public ObjectOverlap {
 public:
  static inline const std::string kMessage = "Error! No connection.";

  // Set at once rather than at the scene start: a connector can fail to join in its first frame.
  JointConnectionState() { errorMessage = kMessage; }
};

}  // namespace cw
