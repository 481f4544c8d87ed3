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
  /// Resets time, the fixed-step accumulator and asked-for drawing (tests, new runs).
  static void ResetClock();

  /// Something will change on its own after the last frame: a routine or tween runs, a system
  /// is busy (bodies awake), a screen is about to load, or a component asked for the next frame.
  /// A window that is not busy waits for input instead of drawing the same picture again.
  static bool Busy();
  /// Why Busy() says so ("routines", "tweens", a system, "load", "asked"); empty when idle.
  static const char* BusyReason();
  /// Asks for one more frame: for what animates in Update without a routine or tween.
  static void RequestFrame() { frameRequested_ = true; }
  /// Off: frames run without drawing (a headless run that shows and writes no picture), but
  /// for those asked for with RequestDraw.
  static void SetDrawing(bool on) { drawing_ = on; }
  static bool drawing() { return drawing_; }
  /// This frame and the next are drawn even with drawing off: a picture of them is wanted.
  static void RequestDraw() { drawRequests_ = 2; }

 private:
  static inline double accumulator_ = 0;
  static inline bool frameRequested_ = false, requestedLastFrame_ = false;
  static inline bool drawing_ = true;
  static inline int drawRequests_ = 0;
};

}  // namespace cw
