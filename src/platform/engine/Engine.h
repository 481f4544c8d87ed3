#pragma once
// The frame loop: one call runs one whole frame of the current scene.
#include <array>
#include <functional>

namespace cw {

class Engine {
 public:
  /// Runs one frame of `dt` seconds: the OverlapFrame hook, systems' PreUpdate, Update,
  /// routines, fixed steps, tweens, LateUpdate, draw, OnPostRender, end-of-frame destroys, the
  /// kept objects, the Services and ScreenRecorder hooks, then a pending scene load.
  static void Frame(float dt);
  /// Work of other parts at fixed points of every frame, one slot each; when each runs is
  /// stated once, in Frame.
  enum class Hook {
    OverlapFrame,    // the frame's first step: overlap checks share one world sync per frame
    Services,        // after the frame: game-services replies delivered
    ScreenRecorder,  // last: the frame as drawn goes to a running recording
    Count
  };
  /// Sets the work of `hook` (again: replaces it; empty: none).
  static void SetHook(Hook hook, std::function<void()> work);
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
  static void Run(Hook hook);
  static inline std::array<std::function<void()>, size_t(Hook::Count)> hooks_;
  static inline double accumulator_ = 0;
  static inline bool frameRequested_ = false, requestedLastFrame_ = false;
  static inline bool drawing_ = true;
  static inline int drawRequests_ = 0;
};

}  // namespace cw
