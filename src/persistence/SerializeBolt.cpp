/*
 * Hands both directions to the connector helpers that motors and rivets also use, adding no step
 * of its own.
 */
#include "persistence/SerializeBolt.h"

#include "build/BuildObject.h"
#include "platform/engine/SceneObject.h"

namespace cw {

BoltSerialization SerializeBolt::Record(BuildObject* buildObject) {
  return ConnectorRecord<BoltSerialization>(buildObject);
}

void SerializeBolt::Apply(BuildObject* buildObject, const BoltSerialization& r) { PutConnector(buildObject, r); }

}  // namespace cw
