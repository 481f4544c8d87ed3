#pragma once
// The templates of the build objects and level pieces, registered under the names the factory uses.

namespace cw {

class BuildObjectTemplates {
 public:
  /// Registers every build-object template with the engine (safe to call again).
  static void RegisterAll();
};

}  // namespace cw
