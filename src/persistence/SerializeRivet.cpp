/*
 * Takes and applies rivet records through the shared connector helpers, marking the joint fixed
 * before a record is taken.
 */
#include "persistence/SerializeRivet.h"

#include "build/BuildObject.h"
#include "mechanisms/Joint.h"
#include "platform/engine/SceneObject.h"

namespace cw {

void SerializeRivet::BeforeRead(BuildObject* rivet) {
  if (Joint* joint = rivet->GetComponent<Joint>()) joint->isFixed = true;
}

RivetSerialization SerializeRivet::Record(BuildObject* buildObject) {
  // Taking a record thus also changes the live rivet's joint.
  BeforeRead(buildObject);
  return ConnectorRecord<RivetSerialization>(buildObject);
}

void SerializeRivet::Apply(BuildObject* buildObject, const RivetSerialization& r) { PutConnector(buildObject, r); }

}  // namespace cw
