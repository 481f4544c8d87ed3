#include "persistence/SerializeCircle.h"

#include "build/BuildObject.h"
#include "build/ScaleCircleState.h"
#include "platform/engine/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {

CircleSerialization SerializeCircle::Record(BuildObject* buildObject) {
  CircleSerialization r;
  TakeBody(buildObject, r);
  // A wheel's size is its body's scale.
  const Vector3 s = Body(buildObject)->transform()->localScale();
  r.scaleX = s.x;
  r.scaleY = s.y;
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
  PutBody(buildObject, r);
  // Frame and mass follow the new scale at once.
  if (auto* resize = buildObject->GetComponent<ScaleCircleState>()) {
    resize->OnStart();
  } else if (hasBody) {
    // Level circles have no resize state: their mass grows with their area all the same.
    if (auto* rb = body->GetComponent<Rigidbody2D>()) ScaleMass(rb, old.x * old.y, r.scaleX * r.scaleY);
  }
}

}  // namespace cw
