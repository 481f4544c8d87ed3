/*
 * Copies a pack's progress into a cloud record and merges such a record back. Serialize and
 * Deserialize wrap Capture and Merge with the text form, for the first pack only. Merge compares
 * field by field, so the result can mix the best of both sides.
 */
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

void ProgressRecord::Merge(LevelsPackManager& pack, const LevelsSerialize& record) {
  // Record and pack may differ in length; what lies beyond the shorter one is left alone.
  const size_t n = std::min(pack.levels.size(), record.playerLevels.size());
  int changes = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto& entry = record.playerLevels[i];
    if (!entry) continue;  // a null element says nothing about the level
    LevelData& l = pack.levels[i];
    const int access = entry->access;
    // The range is checked before the cast to the enum. The comparison after it relies on the
    // enum's values rising from close to done.
    if (access < int(LevelAccessType::close) || access > int(LevelAccessType::done)) {
      Log::Warn("cloud record: level %zu has access %d; left out", i + 1, access);
    } else if (int(l.access()) < access) {
      l.SetAccess(LevelAccessType(access), false);
      ++changes;
    }
    const float t = l.time();
    // A stored time of 0 or less means none, so any positive finite time replaces it.
    if (std::isfinite(entry->bestTime) && entry->bestTime > 0 && (t <= 0 || entry->bestTime < t)) {
      l.SetTime(entry->bestTime, false);
      ++changes;
    }
    // A level has three stars; a record claiming more (or fewer than none) is read within them.
    const int stars = std::clamp(entry->stars, 0, kMaxStars);
    // With 2 stars stored, a record claiming 7 is read as 3 and raises the count to 3.
    if (l.stars() < stars) {
      l.SetStars(stars, false);
      ++changes;
    }
    // An empty solution leaves the stored one in place, so a record without a machine cannot erase
    // the player's.
    if (!entry->solution.empty()) {
      PreferenceStore::SetString(SolutionKey(pack, i), entry->solution);
      ++changes;
    }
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

bool ProgressRecord::Deserialize(const std::string& data) {
  auto record = LevelsSerialize::FromText(data);
  if (!record) {
    Log::Warn("cloud record: not read, nothing merged: %s", record.error().Describe().c_str());
    return false;
  }
  Merge(PlayerData::packs().front(), *record);
  return true;
}

}  // namespace cw
