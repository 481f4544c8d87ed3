#pragma once
// The backdrop of the menu screens: a sky gradient with big faint cogs turning in the corners,
// meshing pairs turning against each other at their teeth's ratio.
#include <vector>

#include "platform/engine/Component.h"

namespace cw {

class Canvas;
class UIIcon;

class MenuBackdrop : public Component {
 public:
  struct Cog {
    Ref<UIIcon> icon;
    /// Degrees per second, anticlockwise positive.
    float speed = 0;
  };
  std::vector<Cog> cogs;

  void Update() override;

  /// Fills `canvas` (build it first, so everything else draws over it).
  static MenuBackdrop* Create(Canvas* canvas);
};

}  // namespace cw
