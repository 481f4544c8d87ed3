#pragma once
// The record component of bolts: the connector's position and the indices of the two build
// objects whose bodies it joins.
#include "persistence/BoltSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeBolt : public RecordComponent<SerializeBolt, BoltSerialization> {
 public:
  static constexpr const char* kName = "SerializeBolt";
  /// The record of `buildObject` as it stands.
  static BoltSerialization Record(BuildObject* buildObject);
  /// Puts the connector at the record's position and joins it by index; the bodies must exist.
  static void Apply(BuildObject* buildObject, const BoltSerialization& record);
};

}  // namespace cw
