/*
 * Converts a motor to a record text and back. The position is the motor's own, not a body's, and
 * the joined bodies are stored as numbers, so these must be up to date before Record runs.
 */
#include "persistence/SerializeMotor.h"

#include "build/BuildObject.h"
#include "mechanisms/MotorLinks.h"
#include "platform/engine/SceneObject.h"

namespace cw {

RecordResult<MotorSerialization> SerializeMotor::Read(std::string_view data) {
  auto record = MotorSerialization::FromText(data);
  if (!record) return record;
  const MotorSerialization* r = &*record;
  if (!Plausible({r->positionX, r->positionY, r->positionZ})) return RecordError::Plain("a value out of range");
  return record;
}

std::string SerializeMotor::Serialize(BuildObject* buildObject) { return SerializeAs<SerializeMotor>(buildObject); }

BuildObject* SerializeMotor::Deserialize(BuildObject* buildObject, const std::string& data) {
  return DeserializeAs<SerializeMotor>("SerializeMotor", buildObject, data);
}

MotorSerialization SerializeMotor::Record(BuildObject* buildObject) {
  MotorSerialization r;
  JoinedIndices(buildObject, r.from, r.to);
  const Vector3 p = buildObject->transform()->position();
  r.positionX = p.x;
  r.positionY = p.y;
  r.positionZ = p.z;
  // Without MotorLinks the id keeps the record's default. ChangeSolution compares ids too: a motor
  // with id 1 is not kept for a record with id 2.
  if (const MotorLinks* links = buildObject->GetComponent<MotorLinks>()) r.id = links->indx;
  return r;
}

void SerializeMotor::Apply(BuildObject* buildObject, const MotorSerialization& r) {
  // Before the motor starts, so that it asks the pool for this number (a number already taken
  // gives the first free one).
  if (MotorLinks* links = buildObject->GetComponent<MotorLinks>()) links->indx = r.id;
  // With from 2 and to 5, those bodies must already stand in the scene, hence String2Solution
  // builds motors in its second pass.
  PlaceConnector(buildObject, r.positionX, r.positionY, r.positionZ, r.from, r.to);
}

}  // namespace cw
