#pragma once
// Chooses the build layer new blocks, wheels and jets go to.
#include "platform/engine/Component.h"

namespace cw {

class MyToggle;

class CurrentLayerButton : public Component {
 public:
  /// On: the top layer.
  Ref<MyToggle> toggle;

  /// The game controller's current layer follows the toggle; a toast names it.
  void OnValueChanged(bool val);
  /// Listens to the toggle and shows the controller's layer.
  void Start() override;
};

}  // namespace cw
