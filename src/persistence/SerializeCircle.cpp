#include "persistence/SerializeCircle.h"

#include "build/BuildObject.h"
#include "build/ScaleCircleState.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

RecordResult<CircleSerialization> SerializeCircle::Read(std::string_view data) {
  auto record = CircleSerialization::FromText(data);
  if (!record) return record;
  const CircleSerialization* r = &*record;
  if (!Plausible({r->positionX, r->positionY, r->positionZ, r->scaleX, r->scaleY}))
    return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeCircle::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeCircle>(buildObject); }

BuildObject* SerializeCircle::Deserialize(BuildObject* buildObject, const std::string& data) {
  return DeserializeAs<SerializeCircle>("SerializeCircle", buildObject, data);
}

CircleSerialization SerializeCircle::Record(BuildObject* buildObject) {
  CircleSerialization r;
  const Transform* body = Body(buildObject)->transform();
  const Vector3 p = body->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  // A wheel's size is its body's scale.
  const Vector3 s = body->localScale();
  r.scaleX = s.x;
  r.scaleY = s.y;
  r.layer = buildObject->gameObject()->layer();
  r.indx = buildObject->indx;
  return r;
}

void SerializeCircle::Apply(BuildObject* buildObject, const CircleSerialization& r) {
  SceneObject* body = Body(buildObject);
  const bool hasBody = body != buildObject->gameObject();
  const Vector3 old = body->transform()->localScale();
  // Our sprites are drawn at their size times the body's scale, so the scale alone sizes the
  // wheel (sprite 3.2 at scale 1); the sprite size stays the template's. The collider scales
  // with the body.
  if (hasBody) body->transform()->SetLocalScale({r.scaleX, r.scaleY, 1});
  buildObject->transform()->SetPosition({r.positionX, r.positionY, r.positionZ});
  ApplyLayer(buildObject, r.layer);
  buildObject->indx = r.indx;
  // Frame and mass follow the new scale at once.
  if (auto* resize = buildObject->GetComponent<ScaleCircleState>()) {
    resize->OnStart();
  } else if (hasBody) {
    // Level circles have no resize state: their mass grows with their area all the same.
    if (auto* rb = body->GetComponent<Rigidbody2D>()) ScaleMass(rb, old.x * old.y, r.scaleX * r.scaleY);
  }
}

}  // namespace cw
