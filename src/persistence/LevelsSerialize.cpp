/*
 * Converts the list of per-level progress entries to a record holding one array, and back. Objects
 * are handed on to PlayerLevelSerialize, while absent levels travel as nulls that keep later
 * levels at their positions.
 */
#include "persistence/LevelsSerialize.h"

#include "persistence/RecordFields.h"
#include "persistence/RecordText.h"

namespace cw {

NrbfRecord LevelsSerialize::ToRecord() const {
  NrbfRecord r = RecordText::Make(kClassName);
  std::vector<NrbfRecord::Entry> entries;
  entries.reserve(playerLevels.size());
  for (const auto& level : playerLevels)
    entries.push_back(level ? NrbfRecord::Entry::Of(level->ToRecord()) : NrbfRecord::Entry::Nulls(1));
  r.Set("playerLevels", NrbfRecord::Value::OfArray(std::move(entries)));
  return r;
}

RecordResult<LevelsSerialize> LevelsSerialize::FromRecord(const NrbfRecord& record) {
  RecordFields f(record, kClassName);
  const NrbfRecord::Value* array = f.Array("playerLevels");
  // Tested before the pointer, because a null `array` with no error is a valid record without
  // levels.
  if (!f.ok()) return f.error();
  LevelsSerialize out;
  if (!array) return out;
  size_t count = 0;
  // An entry stands for one object or for a run of nulls, so the entry count is not the level
  // count: an object, a run of 3 and an object make 1 + 3 + 1 = 5 levels. Counting first lets the
  // cap refuse a huge run before the list is expanded.
  for (const NrbfRecord::Entry& e : array->entries) count += e.nulls > 0 ? static_cast<size_t>(e.nulls) : 1;
  // The reader caps the declared length; a hand-built tree gets the same cap here.
  if (count > static_cast<size_t>(RecordSchemas::kMaxPlayerLevels))
    return RecordError::Plain("playerLevels has " + std::to_string(count) + " entries, more than a record may hold");
  out.playerLevels.reserve(count);
  for (const NrbfRecord::Entry& e : array->entries) {
    if (e.nulls > 0) {
      out.playerLevels.insert(out.playerLevels.end(), static_cast<size_t>(e.nulls), std::nullopt);
      continue;
    }
    auto level = PlayerLevelSerialize::FromRecord(e.object);
    // One unreadable level fails the whole record; skipping it would move the later levels to
    // wrong positions.
    if (!level) return level.error();
    out.playerLevels.push_back(std::move(*level));
  }
  return out;
}

RecordResult<std::string> LevelsSerialize::ToText() const { return RecordText::Write(ToRecord()); }

RecordResult<LevelsSerialize> LevelsSerialize::FromText(std::string_view text) { return RecordText::Parse<LevelsSerialize>(text); }

}  // namespace cw
