/*
 * Converts a rivet to a record text and back, storing its position and the numbers of the bodies
 * it joins. Rigidity is not part of the record, so the joint's flag is set again on both ways.
 */
#include "persistence/SerializeRivet.h"

#include "build/BuildObject.h"
#include "mechanisms/Joint.h"
#include "platform/engine/SceneObject.h"

namespace cw {

namespace {

// A rivet holds its bodies rigidly whatever its template says.
void MakeFixed(BuildObject* rivet) {
  if (Joint* joint = rivet->GetComponent<Joint>()) joint->isFixed = true;
}

}  // namespace

RecordResult<RivetSerialization> SerializeRivet::Read(std::string_view data) {
  auto record = RivetSerialization::FromText(data);
  if (!record) return record;
  const RivetSerialization* r = &*record;
  if (!Plausible({r->positionX, r->positionY, r->positionZ})) return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeRivet::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeRivet>(buildObject); }

BuildObject* SerializeRivet::Deserialize(BuildObject* buildObject, const std::string& data) {
  // Must come before the record is applied, since applying it joins the bodies and the joint
  // should be rigid by then.
  MakeFixed(buildObject);
  return DeserializeAs<SerializeRivet>("SerializeRivet", buildObject, data);
}

RivetSerialization SerializeRivet::Record(BuildObject* buildObject) {
  // Taking a record therefore changes the live joint: ChangeSolution merely comparing rivets
  // through LooseOf sets the flag as well.
  MakeFixed(buildObject);
  RivetSerialization r;
  JoinedIndices(buildObject, r.from, r.to);
  const Vector3 p = buildObject->transform()->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  return r;
}

void SerializeRivet::Apply(BuildObject* buildObject, const RivetSerialization& r) {
  PlaceConnector(buildObject, r.positionX, r.positionY, r.positionZ, r.from, r.to);
}

}  // namespace cw
