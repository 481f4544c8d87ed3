#pragma once
// The written members of a wheel's object record, in stream order.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class CircleSerialization {
 public:
  static constexpr std::string_view kClassName = "CircleSerialization";

  float positionX = 0, positionY = 0, positionZ = 0, scaleX = 0, scaleY = 0;
  int32_t layer = 0, indx = 0;

  NrbfRecord ToRecord() const;
  static RecordResult<CircleSerialization> FromRecord(const NrbfRecord& record);
  /// The record text (Base64 of its stream).
  std::string ToText() const;
  /// Fails on bad Base64, broken bytes or a record of another class.
  static RecordResult<CircleSerialization> FromText(std::string_view text);
};

}  // namespace cw
