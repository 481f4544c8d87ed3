#include "ui/StripFit.h"

#include <algorithm>

#include "platform/engine/SceneObject.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void StripFit::LateUpdate() {
  RectTransform* rt = GetComponent<RectTransform>();
  RectTransform* c = content.get();
  Transform* parent = transform()->parent();
  RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt || !c || !prt) return;
  const float room = prt->rect().height;
  const float needed = c->sizeDelta.y + margin;
  // Smaller tiles before a scroll: the strip shrinks, down to minScale, until every tool shows;
  // on a touch screen it scrolls instead, so each tile stays a finger's target with its label
  // at a readable size.
  const float least = CanvasSystem::touchTarget > 0 ? 1.0f : minScale;
  const float scale = needed > room && needed > 0 ? std::max(least, room / needed) : 1.0f;
  rt->SetAnchors({0, 1}, {1, 1});
  rt->pivot = {0, 1};  // shrinks towards the screen's edge
  rt->sizeDelta = {0, std::max(0.0f, std::min(room / scale, needed))};
  rt->anchoredPosition.y = 0;
  transform()->SetLocalScale({scale, scale, 1});
  if (RectTransform* k = keepSize.get()) k->transform()->SetLocalScale({1 / scale, 1 / scale, 1});
}

}  // namespace cw
