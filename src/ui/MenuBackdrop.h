#pragma once
// The backdrop of the menu screens: a sky gradient with big faint cogs turning in the corners,
// meshing pairs turning against each other at their teeth's ratio. They turn while the player
// is about and slow to rest a few seconds after the last input, so an idle menu costs nothing.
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
  /// Seconds the cogs keep turning after the screen opens or the pointer last did something;
  /// they slow to rest over the last second of it.
  static constexpr float kTurnTime = 4;

  void Update() override;
  bool turning() const { return turning_ > 0; }

  /// Fills `canvas` (build it first, so everything else draws over it).
  static MenuBackdrop* Create(Canvas* canvas);

 private:
  float turning_ = kTurnTime;
  Vector2 lastPointer_;
};

}  // namespace cw
