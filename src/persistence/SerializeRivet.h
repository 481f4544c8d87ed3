#pragma once
// The record component of rivets: the connector's position and the indices of the two build
// objects whose bodies it joins.
#include "persistence/RivetSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeRivet : public Serializable {
 public:
  std::string Serialize(BuildObject* buildObject) override;
  BuildObject* Deserialize(BuildObject* buildObject, const std::string& data) override;

  /// Decodes a record text and checks its values; fails as Deserialize would, touching nothing.
  static RecordResult<RivetSerialization> Read(std::string_view data);
  /// The record of `buildObject` as it stands.
  static RivetSerialization Record(BuildObject* buildObject);
  /// Puts the connector at the record's position and joins it by index; the bodies must exist.
  static void Apply(BuildObject* buildObject, const RivetSerialization& record);
};

}  // namespace cw
