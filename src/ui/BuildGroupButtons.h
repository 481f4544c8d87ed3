#pragma once
// The build toolbar: slides in with build mode; which of its buttons show follows the selection.
#include <any>

#include "core/Singleton.h"

namespace cw {

class BuildObject;
class PanelTween;

class BuildGroupButtons : public Singleton<BuildGroupButtons> {
 public:
  Ref<SceneObject> trashButton;
  Ref<SceneObject> reverseButton;
  Ref<SceneObject> chainButton;
  Ref<SceneObject> fixedchainButton;
  Ref<SceneObject> groupButton;
  Ref<SceneObject> undoButton;
  Ref<SceneObject> redoButton;
  Ref<SceneObject> pauseButton;
  Ref<SceneObject> layerButton;
  /// May be absent from a scene.
  Ref<SceneObject> recordButton;
  Ref<SceneObject> saveButton;
  Ref<SceneObject> loadButton;
  /// The toolbar's slide, taken when created.
  Ref<PanelTween> panelTween;
  /// Distance between the centres of the shown selection buttons (trash, reverse, chains).
  float selectionSpacing = 104;

  /// Slides the toolbar in or out.
  void Show(bool isShow);
  /// Listener of "eOnSelectObjectChange": the buttons the selection can use.
  void OnSeletObject(const std::any& arg);
  /// The selection was cleared: chain mode ends.
  void OnResetSelection();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A selection deleted (trash, undo) leaves no buttons for it behind.
  void LateUpdate() override;

 private:
  void Subscribe(bool on);
  /// Spreads the shown selection buttons evenly about their common centre.
  void ArrangeSelectionButtons();
  bool subscribed_ = false;
  bool started_ = false;
  Ref<BuildObject> shownFor_;
};

}  // namespace cw
