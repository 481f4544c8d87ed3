#pragma once
// The record component of rivets: the connector's position and the indices of the two build
// objects whose bodies it joins.
#include "persistence/RivetSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeRivet : public RecordComponent<SerializeRivet, RivetSerialization> {
 public:
  static constexpr const char* kName = "SerializeRivet";
  /// The record of `buildObject` as it stands.
  static RivetSerialization Record(BuildObject* buildObject);
  /// Puts the connector at the record's position and joins it by index; the bodies must exist.
  static void Apply(BuildObject* buildObject, const RivetSerialization& record);
  /// A rivet holds its bodies rigidly whatever its template says.
  static void BeforeRead(BuildObject* buildObject);
};

}  // namespace cw
