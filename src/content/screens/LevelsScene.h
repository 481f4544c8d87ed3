#pragma once
// The level selection: the pack's levels on pages of 12, swiped or stepped through with the
// arrows and the page dots.
#include <string>

namespace cw {

class Scene;

class LevelsScene {
 public:
  static inline const std::string kName = "LevelsScene";
  static constexpr int kPages = 5;
  static constexpr int kColumns = 4;
  static constexpr int kRows = 3;
  static constexpr int kStars = 3;

  /// The scene builder registered as "LevelsScene".
  static void Build(Scene& scene);
};

}  // namespace cw
