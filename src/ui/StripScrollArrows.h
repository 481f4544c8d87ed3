#pragma once
// The scroll signs of a tools strip longer than its room: an arrow at the strip's top while tools
// lie above the view, one at its bottom while tools lie below. A press scrolls one tool that way
// (the wheel and a drag scroll the strip as before).
#include "platform/engine/Component.h"

namespace cw {

class ScrollRect;

class StripScrollArrows : public Component {
 public:
  Ref<ScrollRect> scroll;
  Ref<SceneObject> up;
  Ref<SceneObject> down;
  /// Canvas units a press scrolls: one tool and its gap.
  float step = 0;

  /// Scrolls one step towards the first tool (`towardsTop`) or the last.
  void ScrollStep(bool towardsTop);
  /// Canvas units of the strip that lie outside its view (0: every tool shows).
  float Hidden() const;

  /// After the strip's fit and scroll: the signs follow what is hidden.
  void LateUpdate() override;
};

}  // namespace cw
