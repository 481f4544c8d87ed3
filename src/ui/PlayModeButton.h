#pragma once
// The button that switches between build and simulation mode; it shows the mode it leads to.
#include "platform/engine/Component.h"

namespace cw {

class Button;

class PlayModeButton : public Component {
 public:
  /// Shown in build mode (press to run).
  Ref<SceneObject> simulationIcon;
  /// Shown in simulation mode (press to build again).
  Ref<SceneObject> buildIcon;
  Ref<Button> button;

  /// Button sound, the game controller's mode switch, then the view.
  void OnClick();
  void UpdateView();

  /// Registers OnClick with `button`, once. Done when created; a scene whose other listeners of
  /// the button must see the new mode calls it while it builds.
  void Listen();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// A switch made elsewhere (a script, the level check) shows too.
  void OnModeEvent();
  int listener_ = 0;
  bool listening_ = false;
  bool subscribed_ = false;
};

}  // namespace cw
