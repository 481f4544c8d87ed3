#include "persistence/SerializeRectangle.h"

#include "build/BuildObject.h"
#include "build/ScaleRectangleState.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {

RecordResult<RectSerialization> SerializeRectangle::Read(std::string_view data) {
  auto record = RectSerialization::FromText(data);
  if (!record) return record;
  const RectSerialization* r = &*record;
  if (!Plausible({r->positionX, r->positionY, r->positionZ, r->rotation, r->scaleX, r->scaleY}))
    return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeRectangle::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeRectangle>(buildObject); }

BuildObject* SerializeRectangle::Deserialize(BuildObject* buildObject, const std::string& data) {
  return DeserializeAs<SerializeRectangle>("SerializeRectangle", buildObject, data);
}

RectSerialization SerializeRectangle::Record(BuildObject* buildObject) {
  RectSerialization r;
  const Transform* body = Body(buildObject)->transform();
  const Vector3 p = body->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  r.rotation = body->eulerZ();
  // The block's size is its sprite's drawn size; the body's scale stays 1.
  if (const SpriteRenderer* sprite = BodySprite(buildObject)) {
    r.scaleX = sprite->size.x;
    r.scaleY = sprite->size.y;
  }
  r.layer = buildObject->gameObject()->layer();
  r.indx = buildObject->indx;
  return r;
}

void SerializeRectangle::Apply(BuildObject* buildObject, const RectSerialization& r) {
  SpriteRenderer* sprite = BodySprite(buildObject);
  const Vector2 old = sprite ? sprite->size : Vector2{};
  if (sprite) sprite->size = {r.scaleX, r.scaleY};
  Transform* root = buildObject->transform();
  // Read from the body, written to the root: a freshly built block has its body at the root.
  root->SetRotation(r.rotation);
  root->SetPosition({r.positionX, r.positionY, r.positionZ});
  ApplyLayer(buildObject, r.layer);
  buildObject->indx = r.indx;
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

}  // namespace cw
