#pragma once
// One save slot of the sandbox: its stored picture in a frame, or a label while it is empty.
// A press takes a picture of the machine as it is and opens the slot dialog.
#include "platform/engine/Component.h"

namespace cw {

class UIImage;

class SlotIcon : public Component {
 public:
  int slotNumber = 1;
  Ref<SceneObject> frame;
  Ref<SceneObject> screen;
  /// The picture's image, taken from `screen` when the scene starts.
  Ref<UIImage> image;
  /// Shown while the slot holds no readable picture.
  Ref<SceneObject> textEmpty;

  void Start() override;
  void OnButtonClick();
  /// The slot's stored picture, or the empty label.
  void UpdateView();
};

}  // namespace cw
