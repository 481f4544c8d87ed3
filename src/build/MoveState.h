#pragma once
// The move state of a build object or group: the root follows the finger by the frame's change
// of the drag position, so the grab point stays under the finger.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class MoveState : public Component {
 public:
  /// The drag position of the previous frame.
  Vector2 lastInputPosition;
  /// Where the drag would put the root without the panel's edges.
  Vector2 dragTarget;

  /// Sends "MoveView", then "MoveStart" to the root.
  void OnStart();
  void OnUpdate();
  /// Re-packs the depth order, then sends "SelectedView" and "MoveStop" to the root.
  void OnStop();
  /// A new state whose three lists call this component's operations.
  StateFunctions GetState();

  /// The pointer in world coordinates; (0, 0) without an input system.
  static Vector2 InputPosition();
  /// The pointer in world coordinates plus the camera pan of the current manipulation, so that
  /// a second finger panning the view does not drag the object along.
  static Vector2 DragPosition();
  /// `p` moved onto the level's back panel (unchanged without one).
  static Vector2 InsidePanel(Vector2 p);
};

}  // namespace cw
