#pragma once
// The record component of motors: as a bolt's, plus the motor's switch number on the panel.
#include "persistence/MotorSerialization.h"
#include "persistence/Serializable.h"

namespace cw {

class SerializeMotor : public RecordComponent<SerializeMotor, MotorSerialization> {
 public:
  static constexpr const char* kName = "SerializeMotor";
  /// The record of `buildObject` as it stands.
  static MotorSerialization Record(BuildObject* buildObject);
  /// Puts the motor at the record's position, gives it its switch number back (claimed when the
  /// motor starts) and joins it by index; the bodies must exist.
  static void Apply(BuildObject* buildObject, const MotorSerialization& record);
};

}  // namespace cw
