/*
 * Keeps players, saves, levels and runs in SQL tables and turns rows back into structs. A run
 * enters as queued, TakeRun hands it to a checker as taken, and FinishRun stores the verdict; a
 * job held too long returns to the queue. Boards, ranks and best times are computed from accepted,
 * winning runs at the moment of asking, so no stored ranking has to be kept in step.
 */
#include "Store.h"

#include <chrono>

#include "Blobs.h"

namespace cw::server {

// Wall-clock time, because these values are stored and compared later, possibly by another
// process; a steady clock has no shared starting point.
int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {
// Nine significant digits: 1234.567891 becomes 1234.56789. FinishRun and RankOf both format times
// here, so a stored time and the one ranked against it are rounded alike.
std::string Num(double v) {
  char b[40];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}
std::string S(const DbValue& v) { return v.value_or(""); }
// NULL and a stored 0 both come out as 0; a caller that must tell them apart tests the value
// first, as LevelOf does.
double D(const DbValue& v) { return v ? std::stod(*v) : 0; }
int64_t I(const DbValue& v) { return v ? std::stoll(*v) : 0; }
}  // namespace

// The plain token exists only in the returned pair. The table gets its hash, so a lost token
// cannot be read back from the database.
std::pair<Player, std::string> Store::CreatePlayer(const std::string& name) {
  Player p{RandomHex(16), name};
  std::string token = RandomHex(32);
  db_.Exec("INSERT INTO players (id, name, token_hash, created) VALUES (?, ?, ?, ?)",
           {p.id, p.name, Sha256Hex(token), std::to_string(NowMs())});
  return {p, token};
}

std::optional<Player> Store::PlayerByToken(const std::string& token) {
  auto rows = db_.Query("SELECT id, name FROM players WHERE token_hash = ?", {Sha256Hex(token)});
  if (rows.empty()) return std::nullopt;
  return Player{S(rows[0][0]), S(rows[0][1])};
}

// Holds one row per player and device: a second upload from the same device replaces the first,
// while other devices' copies stay. The upsert relies on a unique key over (player, device).
void Store::PutSave(const std::string& player, const std::string& device, const std::string& data,
                    double playedTime) {
  db_.Exec(
      "INSERT INTO saves (player, device, data, played_time, updated) VALUES (?, ?, ?, ?, ?) "
      "ON CONFLICT (player, device) DO UPDATE SET data = excluded.data, played_time = excluded.played_time, "
      "updated = excluded.updated",
      {player, device, data, Num(playedTime), std::to_string(NowMs())});
}

std::vector<SaveCopy> Store::Saves(const std::string& player) {
  std::vector<SaveCopy> out;
  for (auto& r : db_.Query("SELECT device, data, played_time, updated FROM saves WHERE player = ? ORDER BY device",
                           {player}))
    out.push_back({S(r[0]), S(r[1]), D(r[2]), I(r[3])});
  return out;
}

std::string Store::AddLevel(const std::string& author, const std::string& name, const std::string& blob,
                            int64_t size) {
  std::string id = RandomHex(8);
  // Two uploads in one millisecond still list in the order they came: a count, not the clock.
  db_.Exec("INSERT INTO levels (id, author, name, blob, size, plays, created, seq) VALUES (?, ?, ?, ?, ?, 0, ?, "
           "(SELECT COALESCE(MAX(seq), 0) + 1 FROM levels))",
           {id, author, name, blob, std::to_string(size), std::to_string(NowMs())});
  return id;
}

namespace {
// LevelOf reads these columns by position, so the two change together. The text stops after the
// join so that callers can append their own WHERE or ORDER BY.
const char* kLevelColumns =
    "SELECT l.id, p.name, l.name, l.blob, l.size, l.plays, l.created, "
    "(SELECT MIN(r.time) FROM runs r WHERE r.board = 'level:' || l.id AND r.state = 'accepted' AND r.won = 1) "
    "FROM levels l JOIN players p ON p.id = l.author ";
LevelInfo LevelOf(const DbRow& r) {
  LevelInfo l{S(r[0]), S(r[1]), S(r[2]), S(r[3]), I(r[4]), I(r[5]), I(r[6]), std::nullopt};
  // The minimum is NULL for a level nobody has beaten; it must stay empty instead of turning into
  // a time of 0.
  if (r[7]) l.bestTime = D(r[7]);
  return l;
}
}  // namespace

std::vector<LevelInfo> Store::Levels(int page, int perPage) {
  std::vector<LevelInfo> out;
  // Pages count from 0: page 2 at 20 per page skips 40 rows. The product is widened first so that
  // a large page number does not overflow int.
  for (auto& r : db_.Query(std::string(kLevelColumns) + "ORDER BY l.seq DESC LIMIT ? OFFSET ?",
                           {std::to_string(perPage), std::to_string(int64_t(page) * perPage)}))
    out.push_back(LevelOf(r));
  return out;
}

std::optional<LevelInfo> Store::Level(const std::string& id) {
  auto rows = db_.Query(std::string(kLevelColumns) + "WHERE l.id = ?", {id});
  if (rows.empty()) return std::nullopt;
  return LevelOf(rows[0]);
}

std::string Store::AddRun(const std::string& player, const std::string& blob) {
  std::string id = RandomHex(8);
  db_.Exec("INSERT INTO runs (id, player, blob, state, created) VALUES (?, ?, ?, 'queued', ?)",
           {id, player, blob, std::to_string(NowMs())});
  return id;
}

std::optional<RunJob> Store::TakeRun(int64_t staleMs) {
  const std::string now = std::to_string(NowMs());
  // Reading first keeps idle checkers from queueing for the write lock.
  if (db_.Query("SELECT 1 FROM runs WHERE state = 'queued' OR (state = 'taken' AND taken < ?) LIMIT 1",
                {std::to_string(NowMs() - staleMs)})
          .empty())
    return std::nullopt;
  // With staleMs 60000 and the clock at 170000, a run taken at 100000 is older than the cutoff
  // 110000 and is queued again; one taken at 120000 stays with its checker.
  db_.Exec("UPDATE runs SET state = 'queued', taken = NULL WHERE state = 'taken' AND taken < ?",
           {std::to_string(NowMs() - staleMs)});
  // Here a single statement picks, marks and returns the row, so no separate transaction is
  // opened.
  if (db_.Dialect() == "postgresql") {
    // Workers on other machines take from the same queue; a locked row is someone else's.
    auto rows = db_.Query(
        "UPDATE runs SET state = 'taken', taken = ? WHERE id = (SELECT id FROM runs WHERE state = 'queued' "
        "ORDER BY created LIMIT 1 FOR UPDATE SKIP LOCKED) RETURNING id, blob",
        {now});
    if (rows.empty()) return std::nullopt;
    return RunJob{S(rows[0][0]), S(rows[0][1])};
  }
  Transaction t(db_);  // BEGIN IMMEDIATE: one writer at a time, so one taker per row
  auto rows = db_.Query("SELECT id, blob FROM runs WHERE state = 'queued' ORDER BY created LIMIT 1");
  // Another checker may have emptied the queue between the first look and this transaction.
  if (rows.empty()) {
    t.Commit();
    return std::nullopt;
  }
  db_.Exec("UPDATE runs SET state = 'taken', taken = ? WHERE id = ?", {now, S(rows[0][0])});
  t.Commit();
  return RunJob{S(rows[0][0]), S(rows[0][1])};
}

// Neither final state is picked up by TakeRun, so a finished run leaves the queue for good.
// Refused runs keep their board and figures, which is why board queries filter on state.
void Store::FinishRun(const std::string& id, const RunVerdict& v) {
  db_.Exec("UPDATE runs SET state = ?, reason = ?, board = ?, won = ?, time = ?, stars = ?, parts = ? WHERE id = ?",
           {v.accepted ? "accepted" : "refused", v.reason, v.board, v.won ? "1" : "0", Num(v.time),
            std::to_string(v.stars), std::to_string(v.parts), id});
}

// Counts players whose best is strictly faster, so equal times share a rank: with bests 10, 12, 12
// and 15, a time of 12 ranks 2 and 15 ranks 4. The cast makes the comparison numeric, since the
// time is passed as text.
int Store::RankOf(const std::string& board, double time) {
  auto rows = db_.Query(
      "SELECT COUNT(*) FROM (SELECT player, MIN(time) AS best FROM runs WHERE board = ? AND state = 'accepted' "
      "AND won = 1 GROUP BY player) b WHERE b.best < CAST(? AS DOUBLE PRECISION)",
      {board, Num(time)});
  return int(I(rows[0][0])) + 1;
}

// Another player's run id gives the same empty answer as an unknown one. Until a verdict is
// stored, its NULL columns read as empty text and zeros.
std::optional<RunStatus> Store::Run(const std::string& id, const std::string& player) {
  auto rows = db_.Query(
      "SELECT state, reason, board, won, time, stars, parts FROM runs WHERE id = ? AND player = ?", {id, player});
  if (rows.empty()) return std::nullopt;
  auto& r = rows[0];
  RunStatus s;
  s.state = S(r[0]);
  s.verdict = {s.state == "accepted", S(r[1]), S(r[2]), I(r[3]) == 1, D(r[4]), int(I(r[5])), int(I(r[6]))};
  if (s.verdict.accepted && s.verdict.won) s.rank = RankOf(s.verdict.board, s.verdict.time);
  return s;
}

std::vector<BoardEntry> Store::Board(const std::string& board, bool byParts, int limit) {
  // One row per player: the best of their runs in the board's own order.
  const std::string order = byParts ? "parts, time" : "time, parts";
  auto rows = db_.Query(
      "SELECT name, time, stars, parts FROM (SELECT p.name, r.time, r.stars, r.parts, r.created, "
      "ROW_NUMBER() OVER (PARTITION BY r.player ORDER BY r." +
          (byParts ? std::string("parts, r.time") : std::string("time, r.parts")) +
          ", r.created) AS n FROM runs r JOIN players p ON p.id = r.player "
          "WHERE r.board = ? AND r.state = 'accepted' AND r.won = 1) b WHERE n = 1 ORDER BY " +
          order + ", created LIMIT ?",
      {board, std::to_string(limit)});
  std::vector<BoardEntry> out;
  for (auto& r : rows) out.push_back({S(r[0]), D(r[1]), int(I(r[2])), int(I(r[3]))});
  return out;
}

std::vector<PackBest> Store::PackBests(const std::string& player) {
  std::vector<PackBest> out;
  for (auto& r : db_.Query("SELECT board, MIN(time) FROM runs WHERE state = 'accepted' AND won = 1 "
                           "AND board LIKE 'pack:%' GROUP BY board ORDER BY board")) {
    const std::string board = S(r[0]);
    const std::string n = board.substr(5);
    // At most three digits pass, so stoi neither throws nor overflows. The list follows the text
    // order of the boards: pack:10 comes before pack:2.
    if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) continue;
    out.push_back({std::stoi(n), D(r[1]), std::nullopt, 0});
  }
  if (player.empty()) return out;
  for (auto& r : db_.Query("SELECT board, MIN(time) FROM runs WHERE player = ? AND state = 'accepted' AND won = 1 "
                           "AND board LIKE 'pack:%' GROUP BY board",
                           {player})) {
    const std::string board = S(r[0]);
    // Fills in the player's own best where the first query produced an entry; levels they have not
    // beaten keep an empty time and rank 0.
    for (PackBest& b : out)
      if ("pack:" + std::to_string(b.level) == board) {
        b.mine = D(r[1]);
        b.rank = RankOf(board, *b.mine);
      }
  }
  return out;
}

}  // namespace cw::server
