/*
 * Refits its rectangle on each LateUpdate, once it, its parent and the content all have one.
 */
#include "ui/StripFit.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void StripFit::LateUpdate() {
  RectTransform* rt = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  Transform* parent = transform()->parent();
  RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt || !c || !prt) return;
  const float room = prt->rect().height;
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {rt->pivot.x, 1};
  // With room 600 and margin 20, content 450 gives 470 and content 700 gives 600. The width of 0
  // adds nothing to the stretched anchors, so the strip is as wide as its parent.
  rt->sizeDelta = {0, std::max(0.0f, std::min(room, c->sizeDelta.y + margin))};
  rt->anchoredPosition.y = 0;
}

}  // namespace cw
