/*
 * Relies wholly on the body helpers that wheels and blocks share, without their extra steps for
 * size and mass.
 */
#include "persistence/SerializeJet.h"

#include "build/BuildObject.h"
#include "platform/engine/SceneObject.h"

namespace cw {

JetSerialization SerializeJet::Record(BuildObject* buildObject) {
  JetSerialization r;
  TakeBody(buildObject, r);
  return r;
}

void SerializeJet::Apply(BuildObject* buildObject, const JetSerialization& r) { PutBody(buildObject, r); }

}  // namespace cw
