#pragma once
// The player's progress as the cloud record (LevelsSerialize) and back: the record out of the
// first pack and the stored solutions, and the merge rule that applies a downloaded record.
#include <string>
#include <vector>

#include "persistence/LevelsSerialize.h"

namespace cw {

class LevelsPackManager;

class ProgressRecord {
 public:
  /// The key prefix of a level's stored machine, followed by the level's global number.
  static inline const std::string playerSolutionTag = "playerSolutionTag";
  /// The stars a level can give; a merged star count is kept within 0..kMaxStars.
  static constexpr int kMaxStars = 3;
  /// No run is shorter than one frame; a shorter best time is not one a game wrote.
  static constexpr float kShortestTime = 1.0f / 60;

  /// One entry per level of the pack: access, stars, best time (-1 for none) and the stored
  /// solution ("" for none).
  static LevelsSerialize Capture(const LevelsPackManager& pack);
  /// Merges one record; see MergeAll.
  static void Merge(LevelsPackManager& pack, const LevelsSerialize& record);
  /// Merges copies from several devices level by level: a level's best access, stars and time
  /// win; its stored machine is taken only from the copy with the level's best result, when that
  /// beats the local one or none is stored, and the machine it replaces is kept under
  /// "<key>.backup". Progress never goes down. An entry no game could have written (an unknown
  /// access, stars above three, a time below a frame, progress beyond the pack's playable
  /// levels) is left out for that level. A solved level clears the tutorial flag. Then the
  /// opening rule runs; everything is committed in one save.
  static void MergeAll(LevelsPackManager& pack, const std::vector<LevelsSerialize>& copies);

  /// The Base64 record text of the first pack; "" (reason in the log) when it cannot be written.
  static std::string Serialize();
  /// Reads a record text and merges it into the first pack. False, with nothing merged and the
  /// reason in the log, for a text that is not a readable progress record.
  static bool Deserialize(const std::string& data);
  /// Reads every text that is a progress record and merges them together; the count read.
  static int DeserializeAll(const std::vector<std::string>& texts);
};

}  // namespace cw
