#pragma once
// The written members of a jet's object record, in stream order.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class JetSerialization {
 public:
  static constexpr std::string_view kClassName = "JetSerialization";

  float positionX = 0, positionY = 0, positionZ = 0, rotation = 0;
  int32_t layer = 0, indx = 0;

  NrbfRecord ToRecord() const;
  static RecordResult<JetSerialization> FromRecord(const NrbfRecord& record);
  /// The record text (Base64 of its stream).
  std::string ToText() const;
  /// Fails on bad Base64, broken bytes or a record of another class.
  static RecordResult<JetSerialization> FromText(std::string_view text);
};

}  // namespace cw
