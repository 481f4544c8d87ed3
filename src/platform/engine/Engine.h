#pragma once
// The frame loop: one call runs one whole frame of the current scene.
#include <functional>
#include <vector>

namespace cw {

class Engine {
 public:
  /// Runs one frame of `dt` seconds: systems' PreUpdate, Update, routines, fixed steps,
  /// tweens, LateUpdate, draw, OnPostRender, end-of-frame destroys, then a pending scene load.
  static void Frame(float dt);
  /// Hooks run at the very start and very end of each frame (input sampling, its reset).
  static inline std::vector<std::function<void()>> beginFrame;
  static inline std::vector<std::function<void()>> endFrame;
  /// Resets time and the fixed-step accumulator (tests, new runs).
  static void ResetClock();

 private:
  static inline double accumulator_ = 0;
};

}  // namespace cw
