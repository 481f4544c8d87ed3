#pragma once
// The cloud copies of one player's devices made into one: level by level, the best of access,
// stars and time wins, and a stored machine comes only from the copy holding that level's best
// result. Merging never lowers progress.
#include <optional>
#include <string>
#include <vector>

namespace cw::server {

/// The pack's playable levels: entries past them are merged as no level of the game.
constexpr int kPackLevels = 60;
/// The entries a record of the game holds (its pack's slots, played or not).
constexpr int kRecordEntries = 256;

/// True for a progress record text the game could have written.
bool IsProgressRecord(const std::string& text);
/// The merged record text; nullopt when no copy reads (unreadable copies are left out).
std::optional<std::string> MergeCopies(const std::vector<std::string>& texts);

}  // namespace cw::server
