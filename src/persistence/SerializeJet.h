#pragma once
// The record component of jets (and of stars): body position and angle, layer and index.
#include "persistence/JetSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeJet : public Serializable {
 public:
  std::string Serialize(BuildObject* buildObject) override;
  BuildObject* Deserialize(BuildObject* buildObject, const std::string& data) override;

  /// Decodes a record text and checks its values; fails as Deserialize would, touching nothing.
  static RecordResult<JetSerialization> Read(std::string_view data);
  /// The record of `buildObject` as it stands.
  static JetSerialization Record(BuildObject* buildObject);
  /// Puts the record on `buildObject`: angle and position on the root.
  static void Apply(BuildObject* buildObject, const JetSerialization& record);
};

}  // namespace cw
