#include "SaveMerge.h"

#include <tuple>

#include "game/PlayerData.h"
#include "persistence/LevelsSerialize.h"

namespace cw::server {

static_assert(kRecordEntries == PlayerData::kPackEntries, "a record of the game is taken whole");

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// No game writes these: a time below one frame, stars past three, an unknown access value.
bool Plausible(const PlayerLevelSerialize& l) {
  return l.stars >= 0 && l.stars <= 3 && l.access >= 0 && l.access <= 2 && (l.bestTime < 0 || l.bestTime >= kFrame);
}

// Higher is better: done before open, more stars, then a shorter time (none is worst).
std::tuple<int, int, float> Rank(const PlayerLevelSerialize& l) {
  return {l.access, l.stars, l.bestTime < 0 ? -1e30f : -l.bestTime};
}
}  // namespace

bool IsProgressRecord(const std::string& text) {
  auto r = LevelsSerialize::FromText(text);
  // The game writes every slot of its pack, played or not.
  return r.ok() && int(r->playerLevels.size()) <= kRecordEntries;
}

std::optional<std::string> MergeCopies(const std::vector<std::string>& texts) {
  LevelsSerialize out;
  bool any = false;
  for (const auto& text : texts) {
    auto r = LevelsSerialize::FromText(text);
    if (!r.ok()) continue;
    any = true;
    const auto& levels = r->playerLevels;
    for (size_t i = 0; i < levels.size() && i < size_t(kPackLevels); ++i) {
      if (!levels[i] || !Plausible(*levels[i])) continue;
      if (out.playerLevels.size() <= i) out.playerLevels.resize(i + 1);
      auto& have = out.playerLevels[i];
      const auto& in = *levels[i];
      if (!have) {
        have = in;
        continue;
      }
      const bool better = Rank(in) > Rank(*have);
      PlayerLevelSerialize m = better ? in : *have;
      m.access = std::max(have->access, in.access);
      m.stars = std::max(have->stars, in.stars);
      if (have->bestTime >= 0 && in.bestTime >= 0)
        m.bestTime = std::min(have->bestTime, in.bestTime);
      else
        m.bestTime = std::max(have->bestTime, in.bestTime);
      if (m.solution.empty()) m.solution = better ? have->solution : in.solution;
      have = m;
    }
  }
  if (!any) return std::nullopt;
  auto text = out.ToText();
  if (!text.ok()) return std::nullopt;
  return text.value();
}

}  // namespace cw::server
