#pragma once
// The build toolbar: slides in with build mode, and shows undo and redo with it; which of its
// buttons show follows the selection. Every button keeps its own place: one that does not apply
// is hidden, and the others stay where they are.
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
  /// Slides the toolbar in or out; undo and redo show and hide with it.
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
  /// Moves the view, at once, so that no handle of the selected part lies under a shown button
  /// of the toolbars: a press on the handle would otherwise land on the button (the trash).
  void KeepHandlesClear();
  bool subscribed_ = false;
  bool started_ = false;
  Ref<BuildObject> shownFor_;
};

}  // namespace cw
