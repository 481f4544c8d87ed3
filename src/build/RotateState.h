#pragma once
// The rotate state: dragging the rotate handle turns the object about its centre (or its pivot),
// anticlockwise when the finger circles anticlockwise.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class RotateState : public Component {
 public:
  /// The body; taken at each start.
  Ref<SceneObject> mainBody;
  /// The rotation centre if set; a MovePivotPoint on the root supplies it at each start.
  Ref<SceneObject> pivotPoint;
  /// The drag position of the previous frame.
  Vector2 lastInputPosition;
  /// The root's angle without snapping, degrees.
  float freeAngle = 0;

  /// Degrees of turn per unit of finger movement at unit distance from the body.
  static constexpr float kDegreesPerUnit = 50;

  /// Sends "RotateView".
  void OnStart();
  void OnUpdate();
  /// Sends "SelectedView".
  void OnStop();
  StateFunctions GetState();

  /// Which way a finger movement turns, by the quadrant of `position` about `rotationPoint`;
  /// (0, 0) on either axis.
  static Vector2 CornerCorrection(Vector2 position, Vector2 rotationPoint);
  /// Turns the root about the centre by the finger's movement `diff`, ending at `position`.
  void Rotate(Vector2 diff, Vector2 position);

 private:
  Vector3 Centre() const;
};

}  // namespace cw
