#pragma once
// What a control is told about the pointer with each pointer event.
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace cw {

class SceneObject;

enum class PointerEvent {
  Enter,
  Exit,
  Down,
  Up,
  Click,
  InitializePotentialDrag,  ///< at the press, to the object that would be dragged
  BeginDrag,
  Drag,
  EndDrag,
  Scroll,
};

struct PointerEventData {
  /// -1 for the mouse, else the finger id.
  int pointerId = -1;
  /// Pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous frame, pixels.
  Vector2 delta;
  Vector2 pressPosition;
  /// Wheel this frame, + away from the user.
  float scrollDelta = 0;
  /// The top-most object under the pointer this frame.
  Ref<SceneObject> pointerCurrentRaycast;
  /// The object that took the press (pointer-down, or click when nothing took the down).
  Ref<SceneObject> pointerPress;
  /// The object under the pointer when it went down.
  Ref<SceneObject> rawPointerPress;
  /// The object that is (or would be) dragged.
  Ref<SceneObject> pointerDrag;
  bool dragging = false;
  /// Cleared when the press turns into a drag of something else: no click at the release.
  bool eligibleForClick = false;
};

}  // namespace cw
