/*
 * Converts a jet or star to a record text and back. Serialize and Deserialize pass this class to
 * shared templates, while Record and Apply copy the fields between object and record.
 */
#include "persistence/SerializeJet.h"

#include "build/BuildObject.h"
#include "platform/engine/SceneObject.h"

namespace cw {

RecordResult<JetSerialization> SerializeJet::Read(std::string_view data) {
  auto record = JetSerialization::FromText(data);
  if (!record) return record;
  const JetSerialization* r = &*record;
  if (!Plausible({r->positionX, r->positionY, r->positionZ, r->rotation}))
    return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeJet::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeJet>(buildObject); }

BuildObject* SerializeJet::Deserialize(BuildObject* buildObject, const std::string& data) {
  return DeserializeAs<SerializeJet>("SerializeJet", buildObject, data);
}

JetSerialization SerializeJet::Record(BuildObject* buildObject) {
  JetSerialization r;
  const Transform* body = Body(buildObject)->transform();
  const Vector3 p = body->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  r.rotation = body->eulerZ();
  r.layer = buildObject->gameObject()->layer();
  r.indx = buildObject->indx;
  return r;
}

void SerializeJet::Apply(BuildObject* buildObject, const JetSerialization& r) {
  // Record measures the body, but the root is set here; the two agree only while the body sits
  // unturned at the root.
  Transform* root = buildObject->transform();
  root->SetRotation(r.rotation);
  root->SetPosition({r.positionX, r.positionY, r.positionZ});
  ApplyLayer(buildObject, r.layer);
  // Connectors built in the second pass look bodies up by this number: a bolt with from 3 needs
  // the body with indx 3.
  buildObject->indx = r.indx;
}

}  // namespace cw
