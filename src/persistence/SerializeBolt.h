#pragma once
// The record component of bolts: the connector's position and the indices of the two build
// objects whose bodies it joins.
#include "persistence/BoltSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeBolt : public Serializable {
 public:
  std::string Serialize(BuildObject* buildObject) override;
  BuildObject* Deserialize(BuildObject* buildObject, const std::string& data) override;

  /// Decodes a record text and checks its values; fails as Deserialize would, touching nothing.
  static RecordResult<BoltSerialization> Read(std::string_view data);
  /// The record of `buildObject` as it stands.
  static BoltSerialization Record(BuildObject* buildObject);
  /// Puts the connector at the record's position and joins it by index; the bodies must exist.
  static void Apply(BuildObject* buildObject, const BoltSerialization& record);
};

}  // namespace cw
