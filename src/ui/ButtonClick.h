#pragma once
// Base of the simple screen buttons: a click calls the derived class's OnButtonClick.
#include "platform/engine/Component.h"

namespace cw {

class ButtonClick : public Component {
 public:
  /// What the button does; nothing in the base.
  virtual void OnButtonClick() {}

  /// Registers OnButtonClick with the button on this object; a derived Start must call this.
  void Start() override;
};

}  // namespace cw
