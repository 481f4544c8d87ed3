#pragma once
// Alpha, interactability and ray-cast blocking for a whole subtree of UI (fading dialogs).
#include "platform/engine/Component.h"

namespace cw {

class CanvasGroup : public Component {
 public:
  /// Multiplies the alpha of every graphic below, nested groups multiply too.
  float alpha = 1;
  /// False makes every button and toggle below non-interactable.
  bool interactable = true;
  /// False lets presses pass through everything below to what lies under it.
  bool blocksRaycasts = true;
  /// True starts afresh instead of combining with the groups above.
  bool ignoreParentGroups = false;
};

}  // namespace cw
