#pragma once
// The sandbox screen's start: rebuilds the machine the player last had in the sandbox.
#include <string>

#include "platform/engine/Component.h"

namespace cw {

class SandboxController : public Component {
 public:
  /// The preference key of the last sandbox machine.
  static inline const std::string kLastSolutionKey = "SanboxLastSolution";

  /// An empty or missing stored machine builds nothing.
  void Start() override;
};

}  // namespace cw
