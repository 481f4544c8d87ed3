#pragma once
// One level's entry in the cloud progress record.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/NrbfRecord.h"
#include "persistence/RecordResult.h"

namespace cw {

class PlayerLevelSerialize {
 public:
  static constexpr std::string_view kClassName = "PlayerLevelSerialize";

  /// The level's solution string, "" when none.
  std::string solution;
  int32_t stars = 0;
  /// Seconds, -1 when none.
  float bestTime = -1;
  /// A `LevelAccessType` value.
  int32_t access = 0;

  NrbfRecord ToRecord() const;
  /// A null `solution` reads as "".
  static RecordResult<PlayerLevelSerialize> FromRecord(const NrbfRecord& record);
};

}  // namespace cw
