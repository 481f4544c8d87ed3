#pragma once
// Moves the selection (or, in group mode, its whole group) to the other build layer and re-hangs
// the connectors that end up on the body behind.
#include "platform/engine/Component.h"

namespace cw {

class Button;

class LayersReversButton : public Component {
 public:
  Ref<Button> button;

  /// Button sound and toast; blocks, wheels and jets among the targets swap layers and depth
  /// bands; then FixBackConnections.
  void OnClick();
  /// Every joined connector whose carrier lies behind the other body is re-joined onto the
  /// front body, drawn just in front of it.
  static void FixBackConnections();

  void Awake() override;
  void OnDestroy() override;

 private:
  int listener_ = 0;
};

}  // namespace cw
