#include "game/ProgressRecord.h"

#include <algorithm>
#include <cmath>

#include "game/LevelsPackManager.h"
#include "game/PlayerData.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"

namespace cw {

namespace {

std::string SolutionKey(const LevelsPackManager& pack, size_t entry) {
  // Entry 0 of a pack with shift 0 gets the key ending in 1. Capture and Merge both use this key,
  // so a change here loses sight of solutions already stored.
  return ProgressRecord::playerSolutionTag + std::to_string(pack.levelNumberShift + int(entry) + 1);
}

}  // namespace

LevelsSerialize ProgressRecord::Capture(const LevelsPackManager& pack) {
  LevelsSerialize record;
  record.playerLevels.reserve(pack.levels.size());
  for (size_t i = 0; i < pack.levels.size(); ++i) {
    const LevelData& l = pack.levels[i];
    PlayerLevelSerialize e;
    e.access = int32_t(l.access());
    e.stars = l.stars();
    e.bestTime = l.time();
    e.solution = PreferenceStore::GetString(SolutionKey(pack, i), "");
    record.playerLevels.emplace_back(std::move(e));
  }
  return record;
}

namespace {

// A level's result, to tell which copy holds the best one: solved beats open beats closed, then
// more stars, then a shorter time (none is the worst time).
struct Result {
  int access = 0;
  int stars = 0;
  float time = -1;
  bool BetterThan(const Result& o) const {
    if (access != o.access) return access > o.access;
    if (stars != o.stars) return stars > o.stars;
    if ((time > 0) != (o.time > 0)) return time > 0;
    return time > 0 && time < o.time;
  }
};

// Why no game could have written this entry; nullptr when it could.
const char* Impossible(const PlayerLevelSerialize& e, bool playable) {
  if (e.access < int(LevelAccessType::close) || e.access > int(LevelAccessType::done)) return "an unknown access";
  if (e.stars < 0 || e.stars > ProgressRecord::kMaxStars) return "a star count no level gives";
  if (!std::isfinite(e.bestTime) || (e.bestTime > 0 && e.bestTime < ProgressRecord::kShortestTime))
    return "a time shorter than a frame";
  if (!playable && (e.access == int(LevelAccessType::done) || e.stars != 0 || e.bestTime > 0 || !e.solution.empty()))
    return "progress on a level the pack does not have";
  return nullptr;
}

}  // namespace

void ProgressRecord::Merge(LevelsPackManager& pack, const LevelsSerialize& record) {
  MergeAll(pack, {record});
}

void ProgressRecord::MergeAll(LevelsPackManager& pack, const std::vector<LevelsSerialize>& copies) {
  const int playable = pack.lastLevel - pack.levelNumberShift;
  int changes = 0;
  bool solvedAny = false;
  for (size_t i = 0; i < pack.levels.size(); ++i) {
    LevelData& l = pack.levels[i];
    const Result local{int(l.access()), l.stars(), l.time()};
    Result merged = local, best = local;
    const PlayerLevelSerialize* bestCopy = nullptr;
    for (const LevelsSerialize& copy : copies) {
      if (i >= copy.playerLevels.size() || !copy.playerLevels[i]) continue;  // a null says nothing
      const PlayerLevelSerialize& e = *copy.playerLevels[i];
      if (const char* why = Impossible(e, int(i) < playable)) {
        Log::Warn("cloud record: level %zu has %s; left out", i + 1, why);
        continue;
      }
      // Beyond the playable levels the opening rule alone opens entries.
      if (int(i) >= playable) continue;
      const Result r{e.access, e.stars, e.bestTime > 0 ? e.bestTime : -1};
      merged.access = std::max(merged.access, r.access);
      merged.stars = std::max(merged.stars, r.stars);
      if (r.time > 0 && (merged.time <= 0 || r.time < merged.time)) merged.time = r.time;
      if (!e.solution.empty() && (!bestCopy || r.BetterThan(best))) {
        bestCopy = &e;
        best = r;
      }
    }
    if (merged.access > int(l.access())) {
      l.SetAccess(LevelAccessType(merged.access), false);
      ++changes;
    }
    if (merged.stars > l.stars()) {
      l.SetStars(merged.stars, false);
      ++changes;
    }
    if (merged.time > 0 && merged.time != local.time) {
      l.SetTime(merged.time, false);
      ++changes;
    }
    if (merged.access == int(LevelAccessType::done)) solvedAny = true;
    // The machine comes only from the copy with the level's best result, and only when that
    // beats what is here (or nothing is stored here); the one it replaces is kept aside.
    const std::string key = SolutionKey(pack, i);
    const std::string mine = PreferenceStore::GetString(key, "");
    if (bestCopy && bestCopy->solution != mine && (mine.empty() || best.BetterThan(local))) {
      if (!mine.empty()) PreferenceStore::SetString(key + ".backup", mine);
      PreferenceStore::SetString(key, bestCopy->solution);
      ++changes;
    }
  }
  // A player with a solved level has been through the first tutorial: Play goes to the levels.
  if (solvedAny && PlayerData::isTutorial().val()) {
    PlayerData::isTutorial().SetVal(false);
    ++changes;
  }
  if (changes > 0) PreferenceStore::Save();
  // Levels the record solved no longer count as open: keep the pack's open count, as at a start.
  pack.UpdateOpenedLevels();
}

std::string ProgressRecord::Serialize() {
  auto text = Capture(PlayerData::packs().front()).ToText();
  if (!text) {
    Log::Error("cloud record: cannot be written: %s", text.error().Describe().c_str());
    return "";
  }
  return std::move(text).value();
}

bool ProgressRecord::Deserialize(const std::string& data) { return DeserializeAll({data}) > 0; }

int ProgressRecord::DeserializeAll(const std::vector<std::string>& texts) {
  std::vector<LevelsSerialize> copies;
  for (const std::string& data : texts) {
    auto record = LevelsSerialize::FromText(data);
    if (!record) {
      Log::Warn("cloud record: not read, nothing merged from it: %s", record.error().Describe().c_str());
      continue;
    }
    copies.push_back(std::move(record).value());
  }
  if (!copies.empty()) MergeAll(PlayerData::packs().front(), copies);
  return int(copies.size());
}

}  // namespace cw
