#pragma once
// What the server keeps, as operations on the database: players and their tokens, the cloud
// copies of each player's devices, shared levels, and runs with their checks and boards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Db.h"

namespace cw::server {

struct Player {
  std::string id, name;
};

struct SaveCopy {
  std::string device, data;
  double playedTime = 0;
  int64_t updated = 0;
};

struct LevelInfo {
  std::string id, author, name, blob;
  int64_t size = 0, plays = 0, created = 0;
  std::optional<double> bestTime;
};

struct RunJob {
  std::string id, blob;
};

/// What the check of a run saw.
struct RunVerdict {
  bool accepted = false;
  std::string reason;  ///< why not, for the player
  std::string board;   ///< "pack:N" or "level:ID"
  bool won = false;
  double time = 0;
  int stars = 0, parts = 0;
};

inline RunVerdict Refused(std::string reason, std::string board = "") {
  RunVerdict v;
  v.reason = std::move(reason);
  v.board = std::move(board);
  return v;
}

struct RunStatus {
  std::string state;  ///< "queued", "taken", "accepted", "refused"
  RunVerdict verdict;
  int rank = 0;
};

struct BoardEntry {
  std::string player;
  double time = 0;
  int stars = 0, parts = 0;
};

/// A level of the pack with an accepted run: the board's best time, and the asking player's own
/// best and place when they have one there.
struct PackBest {
  int level = 0;
  double best = 0;
  std::optional<double> mine;
  int rank = 0;
};

int64_t NowMs();

class Store {
 public:
  explicit Store(Db& db) : db_(db) {}

  /// A new player and the token that signs them in (only its hash is kept).
  std::pair<Player, std::string> CreatePlayer(const std::string& name);
  std::optional<Player> PlayerByToken(const std::string& token);

  void PutSave(const std::string& player, const std::string& device, const std::string& data, double playedTime);
  std::vector<SaveCopy> Saves(const std::string& player);

  std::string AddLevel(const std::string& author, const std::string& name, const std::string& blob, int64_t size);
  /// Newest first; `page` from 0.
  std::vector<LevelInfo> Levels(int page, int perPage);
  std::optional<LevelInfo> Level(const std::string& id);

  std::string AddRun(const std::string& player, const std::string& blob);
  /// The oldest queued run, marked taken by this caller alone (other workers skip it); runs taken
  /// longer ago than `staleMs` are queued again first (their worker died).
  std::optional<RunJob> TakeRun(int64_t staleMs);
  void FinishRun(const std::string& id, const RunVerdict& v);
  std::optional<RunStatus> Run(const std::string& id, const std::string& player);

  /// Each player's best accepted, won run on a board: by time, or by number of parts.
  std::vector<BoardEntry> Board(const std::string& board, bool byParts, int limit);
  /// Every pack level's best time, with `player`'s (empty: nobody's) best and rank.
  std::vector<PackBest> PackBests(const std::string& player);

 private:
  int RankOf(const std::string& board, double time);
  Db& db_;
};

}  // namespace cw::server
