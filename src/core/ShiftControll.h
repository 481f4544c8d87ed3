#pragma once
// Second-finger pan while the first finger manipulates a part; tells the manipulation how far the
// view moved so that the part stays put in the world.
#include "platform/engine/Math.h"

namespace cw {

class Transform;

class ShiftControll {
 public:
  /// How far the world moved under the view in the last step.
  static inline Vector2 shift;
  /// Sum of `shift` since the second-finger pan began.
  static inline Vector2 fullShift;

  /// One step of the pan by the second touch; moves the camera (unclamped).
  static void OnUpdate(Transform* cameraTransform);
  /// Ends a pan under way and forgets its accumulated shift.
  static void Reset();
  /// The second finger lifted: its next stroke starts afresh, keeping the accumulated shift.
  static void EndStroke() { _inStroke = false; }
  static bool inShift() { return _inShift; }

 private:
  static inline bool _inShift = false;
  static inline bool _inStroke = false;
  static inline Vector2 lastPosition;
};

}  // namespace cw
