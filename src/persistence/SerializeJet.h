#pragma once
// The record component of jets (and of stars): body position and angle, layer and index.
#include "persistence/JetSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeJet : public RecordComponent<SerializeJet, JetSerialization> {
 public:
  static constexpr const char* kName = "SerializeJet";
  /// The record of `buildObject` as it stands.
  static JetSerialization Record(BuildObject* buildObject);
  /// Puts the record on `buildObject`: angle and position on the root.
  static void Apply(BuildObject* buildObject, const JetSerialization& record);
};

}  // namespace cw
