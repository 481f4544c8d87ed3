/*
 * Projects a world rectangle through the main camera into the parent's space and fits the UI
 * rectangle to it. If a needed object is absent or a point cannot be converted, the last placement
 * stays.
 */
#include "tutorial/WorldPointAnchor.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace cw {

void WorldPointAnchor::Follow() {
  RectTransform* rt = GetComponent<RectTransform>();
  const Camera* cam = Camera::main();
  const Transform* parent = transform()->parent();
  const RectTransform* prt = parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
  if (!rt || !cam || !prt) return;
  const Vector3 c = cam->WorldToScreenPoint({world.x, world.y, 0});
  const Vector3 e = cam->WorldToScreenPoint({world.x + worldSize.x / 2, world.y + worldSize.y / 2, 0});
  Vector2 lc, le;
  if (!prt->ScreenPointToLocal({c.x, c.y}, &lc) || !prt->ScreenPointToLocal({e.x, e.y}, &le)) return;
  const Rect pr = prt->rect();
  // With anchors and pivot centred, anchoredPosition is the offset from the parent's centre and
  // sizeDelta the full size.
  rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {lc.x - (pr.x + pr.width / 2), lc.y - (pr.y + pr.height / 2)};
  // The corner lies half a size from the centre: 50 units apart gives a width of 100.
  rt->sizeDelta = {2 * (le.x - lc.x), 2 * (le.y - lc.y)};
}

}  // namespace cw
