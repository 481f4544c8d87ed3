#pragma once
// The main menu: the game's name, the big play button and the credits.
#include <string>

namespace cw {

class Scene;

class StartScene {
 public:
  static inline const std::string kName = "StartScene";
  /// The scene builder registered as "StartScene".
  static void Build(Scene& scene);
};

}  // namespace cw
