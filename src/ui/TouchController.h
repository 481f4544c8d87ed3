#pragma once
// Routes each press of the "OnInput" stream: to an on-screen control, to the touch handle under
// the finger (highest priority, then nearest), or to the camera; detects double taps on empty space.
#include <any>
#include <memory>
#include <vector>

#include "core/DoubleClickCatch.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class SceneObject;
class TrashButton;

class TouchController : public Component {
 public:
  /// The on-screen controls canvas (scene data): its object, whose canvas answers the control query.
  Ref<SceneObject> GUICanvas;
  /// The trash control of the tools panel (scene data), or none.
  Ref<TrashButton> trashButton;
  /// Made when the scene starts; its callback is the camera's double-tap action.
  std::unique_ptr<DoubleClickCatch> dcClick;

  void Start() override;
  void OnDestroy() override;

  /// The bus callback for "OnInput".
  void OnInput(const std::any& arg);

  /// Touch radius in world units: clamp(orthographic size, 0, 50) / 50 + 0.001 (main camera).
  static float GetTouchRadius();

 private:
  void OnDown(Vector2 position);
  /// True when a control lies under the pointer; hands the hits to the trash control.
  bool CheckTouchGUI();
  bool IsTutorialScene() const;
  /// Pointer up: a hovered trash control runs its exit action.
  void ReleaseTrash();
  bool subscribed_ = false;
};

}  // namespace cw
