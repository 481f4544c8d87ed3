#pragma once
// A star picture that can be lit: its colour goes to white.
#include "platform/engine/Component.h"

namespace cw {

class StarInDialog : public Component {
 public:
  /// Tweens the graphic on this object to white over 0.5 s.
  void Show();
};

}  // namespace cw
