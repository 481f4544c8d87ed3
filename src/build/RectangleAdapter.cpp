/*
 * Start copies the sprite's size to the box collider, and does nothing if either is missing.
 */
#include "build/RectangleAdapter.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

void RectangleAdapter::Start() {
  auto* box = GetComponent<BoxCollider2D>();
  auto* sprite = GetComponent<SpriteRenderer>();
  if (box && sprite) box->SetSize(sprite->size);
}

}  // namespace cw
