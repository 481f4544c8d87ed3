#pragma once
// The record component of blocks (and of the level's rectangles and zones): body position,
// angle and drawn size, layer and index.
#include "persistence/RectSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeRectangle : public RecordComponent<SerializeRectangle, RectSerialization> {
 public:
  static constexpr const char* kName = "SerializeRectangle";
  /// The record of `buildObject` as it stands.
  static RectSerialization Record(BuildObject* buildObject);
  /// Puts the record on `buildObject`: size on the body sprite, angle and position on the root.
  static void Apply(BuildObject* buildObject, const RectSerialization& record);
  /// Scales a block down, keeping its proportions, so that no side is longer than `most`
  /// (0: no limit). True when it had to shrink.
  static bool FitWithin(BuildObject* buildObject, float most);
};

}  // namespace cw
