#pragma once
// The record component of wheels (and of the level's circles): body position and scale, layer
// and index.
#include "persistence/CircleSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeCircle : public Serializable {
 public:
  std::string Serialize(BuildObject* buildObject) override;
  BuildObject* Deserialize(BuildObject* buildObject, const std::string& data) override;

  /// Decodes a record text and checks its values; fails as Deserialize would, touching nothing.
  static RecordResult<CircleSerialization> Read(std::string_view data);
  /// The record of `buildObject` as it stands.
  static CircleSerialization Record(BuildObject* buildObject);
  /// Puts the record on `buildObject`: scale on the body, position on the root.
  static void Apply(BuildObject* buildObject, const CircleSerialization& record);
};

}  // namespace cw
