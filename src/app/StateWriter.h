#pragma once
// The scene state as JSON, for scripted runs and tests.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace cw {

class StateWriter {
 public:
  /// A section of the state; a provider returning null adds nothing.
  using Provider = std::function<nlohmann::json()>;
  static void AddProvider(const std::string& key, Provider p);
  /// Scene name, frame, game time, then every provider's section.
  static nlohmann::json Build();
  static bool WriteFile(const std::string& path);
};

}  // namespace cw
