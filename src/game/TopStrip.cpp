/*
 * Gives the strip its parent's width and lines up their top edges, doing nothing unless both have
 * a sprite.
 */
#include "game/TopStrip.h"

#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void TopStrip::Start() {
  Transform* parent = transform()->parent();
  auto* own = GetComponent<SpriteRenderer>();
  const auto* base = parent ? parent->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
  if (!own || !base) return;
  own->size = {base->size.x, height};
  const Vector3 at = transform()->localPosition();
  // A parent 2 high with a strip 0.45 high gives y = 1 - 0.225 = 0.775.
  transform()->SetLocalPosition({0, base->size.y / 2 - height / 2, at.z});
}

}  // namespace cw
