#pragma once
// Game time. Advanced once per frame by the engine; tests drive it with a fixed delta.

namespace cw {

struct Time {
  /// Game time at the start of the current frame, in seconds.
  static inline double time = 0;
  /// Game time elapsed since the previous frame (scaled).
  static inline float deltaTime = 0;
  /// Wall-independent delta before scaling; tweens of UI that run during a pause use it.
  static inline float unscaledDeltaTime = 0;
  static inline double unscaledTime = 0;
  static inline float timeScale = 1;
  static inline float fixedDeltaTime = 1.0f / 60.0f;
  static inline long frameCount = 0;
  /// Wall time: the frames' unscaled time plus what the window loop spent asleep waiting for
  /// input or cut off a long frame. Input timing and played time use it; nothing in the game
  /// moves by it.
  static inline double wallTime = 0;

  static void Reset() {
    time = 0;
    deltaTime = 0;
    unscaledDeltaTime = 0;
    unscaledTime = 0;
    timeScale = 1;
    frameCount = 0;
    wallTime = 0;
  }
};

}  // namespace cw
