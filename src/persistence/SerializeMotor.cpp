#include "persistence/SerializeMotor.h"

#include "build/BuildObject.h"
#include "mechanisms/MotorLinks.h"
#include "platform/engine/SceneObject.h"

namespace cw {

MotorSerialization SerializeMotor::Record(BuildObject* buildObject) {
  MotorSerialization r = ConnectorRecord<MotorSerialization>(buildObject);
  if (const MotorLinks* links = buildObject->GetComponent<MotorLinks>()) r.id = links->indx;
  return r;
}

void SerializeMotor::Apply(BuildObject* buildObject, const MotorSerialization& r) {
  // Before the motor starts, so that it asks the pool for this number (a number already taken
  // gives the first free one).
  if (MotorLinks* links = buildObject->GetComponent<MotorLinks>()) links->indx = r.id;
  PutConnector(buildObject, r);
}

}  // namespace cw
