/*
 * Saves a bolt as its root position and two body indices, and restores it from them. Deserialize
 * runs Read first and calls Apply only on success, so a rejected text leaves the object unchanged.
 */
#include "persistence/SerializeBolt.h"

#include "build/BuildObject.h"
#include "platform/engine/SceneObject.h"

namespace cw {

RecordResult<BoltSerialization> SerializeBolt::Read(std::string_view data) {
  auto record = BoltSerialization::FromText(data);
  if (!record) return record;
  const BoltSerialization* r = &*record;
  // Only the coordinates are checked; an unknown index is acceptable because PlaceConnector joins
  // to the background panel then.
  if (!Plausible({r->positionX, r->positionY, r->positionZ})) return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeBolt::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeBolt>(buildObject); }

BuildObject* SerializeBolt::Deserialize(BuildObject* buildObject, const std::string& data) {
  return DeserializeAs<SerializeBolt>("SerializeBolt", buildObject, data);
}

BoltSerialization SerializeBolt::Record(BuildObject* buildObject) {
  BoltSerialization r;
  JoinedIndices(buildObject, r.from, r.to);
  // This is the root's position, the same transform PlaceConnector sets on loading.
  const Vector3 p = buildObject->transform()->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  return r;
}

void SerializeBolt::Apply(BuildObject* buildObject, const BoltSerialization& r) {
  PlaceConnector(buildObject, r.positionX, r.positionY, r.positionZ, r.from, r.to);
}

}  // namespace cw
