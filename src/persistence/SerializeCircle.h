#pragma once
// The record component of wheels (and of the level's circles): body position and scale, layer
// and index.
#include "persistence/CircleSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeCircle : public RecordComponent<SerializeCircle, CircleSerialization> {
 public:
  static constexpr const char* kName = "SerializeCircle";
  /// The record of `buildObject` as it stands.
  static CircleSerialization Record(BuildObject* buildObject);
  /// Puts the record on `buildObject`: scale on the body, position on the root.
  static void Apply(BuildObject* buildObject, const CircleSerialization& record);
};

}  // namespace cw
