#pragma once
// The cloud progress record: one entry per level of the pack.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/NrbfRecord.h"
#include "persistence/PlayerLevelSerialize.h"
#include "persistence/RecordResult.h"

namespace cw {

class LevelsSerialize {
 public:
  static constexpr std::string_view kClassName = "LevelsSerialize";

  /// Empty optionals are null elements (a level the record says nothing about).
  std::vector<std::optional<PlayerLevelSerialize>> playerLevels;

  /// Written the way the game always wrote it: the array by reference after the root, each level a
  /// reference to its object, the first object a full class record and the rest reusing it, equal
  /// empty solutions written once; nulls grouped into runs.
  NrbfRecord ToRecord() const;
  /// A null array reads as no levels.
  static RecordResult<LevelsSerialize> FromRecord(const NrbfRecord& record);
  /// Fails for a solution that is not valid UTF-8 or more levels than a record may hold.
  RecordResult<std::string> ToText() const;
  static RecordResult<LevelsSerialize> FromText(std::string_view text);
};

}  // namespace cw
