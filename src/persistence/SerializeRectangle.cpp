#include "persistence/SerializeRectangle.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "build/ScaleRectangleState.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

RectSerialization SerializeRectangle::Record(BuildObject* buildObject) {
  RectSerialization r;
  TakeBody(buildObject, r);
  // The block's size is its sprite's drawn size; the body's scale stays 1.
  if (const SpriteRenderer* sprite = BodySprite(buildObject)) {
    r.scaleX = sprite->size.x;
    r.scaleY = sprite->size.y;
  }
  return r;
}

void SerializeRectangle::Apply(BuildObject* buildObject, const RectSerialization& r) {
  SpriteRenderer* sprite = BodySprite(buildObject);
  const Vector2 old = sprite ? sprite->size : Vector2{};
  if (sprite) sprite->size = {r.scaleX, r.scaleY};
  PutBody(buildObject, r);
  // Frame, collider and mass follow the new size at once, so a block read back mid-frame
  // overlaps, joins and weighs as it was written.
  if (auto* resize = buildObject->GetComponent<ScaleRectangleState>()) {
    resize->OnStart();
  } else if (sprite) {
    // Level rectangles and zones have no resize state: the same rules by hand.
    SceneObject* body = sprite->gameObject();
    if (auto* box = body->GetComponent<BoxCollider2D>()) box->SetSize(sprite->size);
    if (auto* rb = body->GetComponent<Rigidbody2D>()) ScaleMass(rb, old.x * old.y, r.scaleX * r.scaleY);
  }
}

bool SerializeRectangle::FitWithin(BuildObject* buildObject, float most) {
  if (most <= 0 || !buildObject || !BodySprite(buildObject)) return false;
  RectSerialization r = Record(buildObject);
  const float longest = std::max(r.scaleX, r.scaleY);
  if (longest <= most + 1e-3f) return false;
  const float k = most / longest;
  r.scaleX *= k;
  r.scaleY *= k;
  Apply(buildObject, r);
  return true;
}

}  // namespace cw
