#pragma once
// The trash of the build toolbar: a dragging finger that reaches it enlarges it; leaving it
// again or lifting over it deletes the selected part.
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class RectTransform;
struct RaycastResult;

class TrashButton : public Component {
 public:
  /// The dragging pointer is over the trash.
  bool inButton = false;
  /// Its rectangle, taken when created.
  Ref<RectTransform> rectTransform;

  /// Called by the touch router on every pointer move with the controls under the pointer.
  void Raycast(const std::vector<RaycastResult>& results);
  /// Button sound; grows to twice its size over 0.5 s.
  void OnButtonEnter();
  /// Shrinks back over 0.5 s and deletes the selected part.
  void OnButtonExit();
  /// The pointer lifted: a hovered trash runs its exit.
  void OnMouseUp();

  void Awake() override;
  /// A trash hidden mid-hover comes back at its own size, unhovered.
  void OnDisable() override;
};

}  // namespace cw
