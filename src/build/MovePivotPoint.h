#pragma once
// The handle that drags an object's rotation centre; the rotate state turns the object about it.
#include "build/StateFunctions.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class MovePivotPoint : public Component {
 public:
  /// The drag position of the previous frame.
  Vector2 lastInputPosition;
  /// The rotation centre this handle drags (template data).
  Ref<SceneObject> pivotPoint;

  /// Sends "SelectedView": the object stays shown as selected while its centre moves.
  void OnStart();
  void OnUpdate();
  void OnStop() {}
  StateFunctions GetState();
};

}  // namespace cw
