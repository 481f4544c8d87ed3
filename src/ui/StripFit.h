#pragma once
// Keeps the tools strip no taller than its buttons: within the height its parent gives it, the
// rectangle (hanging from the parent's top) takes the content's height plus a margin. A strip
// that does not fit shrinks (down to minScale) until it does; beyond that it scrolls.
#include "platform/engine/Component.h"

namespace cw {

class RectTransform;

class StripFit : public Component {
 public:
  /// The scrolled content whose height counts.
  Ref<RectTransform> content;
  /// Added to the content's height: the strip's frame round the scroll view.
  float margin = 0;
  /// The smallest the strip is drawn (a share of its size).
  float minScale = 0.7f;
  /// A child that keeps its full size when the strip shrinks (the tab, a finger's target).
  Ref<RectTransform> keepSize;

  /// Before drawing, so a resized screen or a filled strip shows at once.
  void LateUpdate() override;
};

}  // namespace cw
