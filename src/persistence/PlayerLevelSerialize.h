#pragma once
// One level's entry in the cloud progress record.
#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/RecordClass.h"

namespace cw {

class PlayerLevelSerialize : public RecordClass<PlayerLevelSerialize> {
 public:
  static constexpr std::string_view kClassName = "PlayerLevelSerialize";

  /// The level's solution string, "" when none.
  std::string solution;
  int32_t stars = 0;
  /// Seconds, -1 when none.
  float bestTime = -1;
  /// A `LevelAccessType` value.
  int32_t access = 0;

  using R = PlayerLevelSerialize;
  static constexpr auto kMembers = std::tuple{Member("solution", &R::solution), Member("stars", &R::stars),
                                              Member("bestTime", &R::bestTime), Member("access", &R::access)};
};

}  // namespace cw
