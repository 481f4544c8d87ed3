#pragma once
// The cloud progress record: one entry per level of the pack.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PlayerLevelSerialize.h"
#include "persistence/RecordClass.h"

namespace cw {

class LevelsSerialize : public RecordClass<LevelsSerialize> {
 public:
  static constexpr std::string_view kClassName = "LevelsSerialize";

  /// Empty optionals are null elements (a level the record says nothing about).
  std::vector<std::optional<PlayerLevelSerialize>> playerLevels;

  // Written the way the game always wrote it: the array by reference after the root, each level a
  // reference to its object, the first object a full class record and the rest reusing it, equal
  // empty solutions written once; nulls grouped into runs. A null array reads as no levels.
  static constexpr auto kMembers =
      std::tuple{Member("playerLevels", &LevelsSerialize::playerLevels, RecordSchemas::kMaxPlayerLevels)};
  /// Fails for a solution that is not valid UTF-8 or more levels than a record may hold.
  RecordResult<std::string> ToText() const;
};

}  // namespace cw
