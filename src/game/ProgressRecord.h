#pragma once
// The player's progress as the cloud record (LevelsSerialize) and back: the record out of the
// first pack and the stored solutions, and the merge rule that applies a downloaded record.
#include <string>

#include "persistence/LevelsSerialize.h"

namespace cw {

class LevelsPackManager;

class ProgressRecord {
 public:
  /// The key prefix of a level's stored machine, followed by the level's global number.
  static inline const std::string playerSolutionTag = "playerSolutionTag";
  /// The stars a level can give; a merged star count is kept within 0..kMaxStars.
  static constexpr int kMaxStars = 3;

  /// One entry per level of the pack: access, stars, best time (-1 for none) and the stored
  /// solution ("" for none).
  static LevelsSerialize Capture(const LevelsPackManager& pack);
  /// Merges the entries present in both: access, stars and time only improve; a non-empty
  /// solution replaces the stored one; then the opening rule runs. The merged values are
  /// committed in one save, so a merge is stored whole or not at all. Values no game could have
  /// written are skipped.
  static void Merge(LevelsPackManager& pack, const LevelsSerialize& record);

  /// The Base64 record text of the first pack; "" (reason in the log) when it cannot be written.
  static std::string Serialize();
  /// Reads a record text and merges it into the first pack. False, with nothing merged and the
  /// reason in the log, for a text that is not a readable progress record.
  static bool Deserialize(const std::string& data);
};

}  // namespace cw
