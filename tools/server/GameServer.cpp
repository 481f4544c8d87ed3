/*
 * Serves the game's HTTP API for players, saves, levels, runs and boards, with replay uploads on
 * the same port. A request spends from its address's budget, is signed in where its route needs a
 * player, has its input checked, and then reaches the database through the worker thread's own
 * connection, while level and run files go to the blob folder. Runs are judged apart from the
 * request: the POST queues a row, checker threads take it and store a verdict, and the handler
 * polls for it. Start must open the database and folders before routes and threads use them; Stop
 * raises a flag the background loops watch, then joins them.
 */
#include "GameServer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "Db.h"
#include "ReplayReceiver.h"
#include "SaveMerge.h"
#include "Store.h"
#include "persistence/CustomLevel.h"
#include "persistence/Utf8.h"

namespace cw::server {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// One connection per thread: SQLite and libpq connections are not shared between threads.
thread_local std::unique_ptr<Db> tDb;
// The target the thread's connection was opened for; a request for another target replaces the
// connection.
thread_local std::string tDbTarget;

void Log(const std::string& line) { std::fprintf(stderr, "cogwork-server: %s\n", line.c_str()); }

// `origins`: "*", or origins separated by commas, each matched whole.
bool OriginAllowed(const std::string& origins, const std::string& origin) {
  if (origins == "*") return true;
  size_t at = 0;
  while (at <= origins.size()) {
    // With "a,bc" the pieces are [0,1) and [2,4); then `at` becomes 5, past the size, and the loop
    // ends. Pieces are not trimmed, so a space after a comma counts as part of the origin.
    size_t end = origins.find(',', at);
    if (end == std::string::npos) end = origins.size();
    if (origins.compare(at, end - at, origin) == 0 && end - at == origin.size()) return true;
    at = end + 1;
  }
  return false;
}

// dump() throws on text that is not valid UTF-8, so names must be checked before they are stored
// and sent back.
void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

// A name as a person types it: valid UTF-8, 1..max characters, no control characters.
bool GoodName(const std::string& s, size_t max) {
  if (s.empty() || !Utf8::IsValid(s)) return false;
  size_t chars = 0;
  for (unsigned char c : s) {
    if (c < 0x20 || c == 0x7f) return false;
    // Continuation bytes (10xxxxxx) are not counted, so the limit is in code points: "é" is two
    // bytes but adds one.
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return chars <= max;
}

// A level's name is shown to others and may end up as a file name on their side: no path in it.
bool GoodLevelName(const std::string& s) {
  // GoodName comes first and refuses an empty name, so s[0] below is a real character.
  return GoodName(s, 64) && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
         s.find("..") == std::string::npos && s[0] != '.';
}

bool GoodDevice(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  for (char c : s)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_')) return false;
  return true;
}

std::string Bearer(const httplib::Request& req) {
  const std::string h = req.get_header_value("Authorization");
  // The scheme is matched with its exact case; a missing header or another scheme gives an empty
  // token.
  return h.rfind("Bearer ", 0) == 0 ? h.substr(7) : "";
}

int PageOf(const httplib::Request& req) {
  if (!req.has_param("page")) return 0;
  const std::string p = req.get_param_value("page");
  // -1 marks a malformed page, while a missing one is page 0. Six digits at most keep stoi in
  // range, the largest page being 999999.
  if (p.empty() || p.size() > 6 || p.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::stoi(p);
}

// A run not yet judged carries just its id and state, since its verdict fields hold no result yet.
json RunJson(const RunStatus& s, const std::string& id) {
  json j{{"id", id}, {"state", s.state}};
  if (s.state == "accepted") {
    j["accepted"] = true;
    j["time"] = s.verdict.time;
    j["stars"] = s.verdict.stars;
    j["rank"] = s.rank;
    j["board"] = s.verdict.board;
  } else if (s.state == "refused") {
    j["accepted"] = false;
    j["reason"] = s.verdict.reason;
  }
  return j;
}

}  // namespace

GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {}

// The threads started by Start capture `this`, so they must be joined before the members go.
GameServer::~GameServer() { Stop(); }

bool GameServer::Open() {
  std::error_code ec;
  fs::create_directories(config_.dir, ec);
  // Routes and the background threads read this filled-in path later, so Open has to run before
  // them.
  if (config_.db.empty()) config_.db = config_.dir + "/server.db";
  try {
    auto db = Db::Open(config_.db);
    // The schema is brought up to date on a connection of its own, closed at the end of this
    // block, before request threads open theirs.
    Migrate(*db);
    blobs_ = std::make_unique<Blobs>(config_.dir + "/files");
  } catch (const std::exception& e) {
    Log(std::string("cannot open the database: ") + e.what());
    return false;
  }
  // The folder quota and the other limits not set here keep the receiver's defaults.
  ReplayReceiver::Limits limits;
  limits.replayBytes = config_.maxReplay;
  // The replay receiver's janitor keeps the deadline for the whole port. Clients open a new
  // connection when a kept one is shut between requests.
  limits.connectionSeconds = config_.requestSeconds;
  replays_ = std::make_unique<ReplayReceiver>(config_.dir, limits);
  // Without a game folder there is no judge, and Start then starts no checkers: runs stay queued
  // until another process on the same database takes them.
  if (!config_.game.empty()) judge_ = std::make_unique<RunJudge>(config_.game, config_.checkBudgetMs);
  return true;
}

// Sends the same reason to the client and the log, so it must hold nothing private. It returns
// void, which lets handlers leave with `return Refuse(...)`.
void GameServer::Refuse(httplib::Response& res, int status, const std::string& reason, const httplib::Request& req) {
  Log(std::to_string(status) + " " + req.method + " " + req.path + " from " + req.remote_addr + ": " + reason);
  Reply(res, status, {{"error", reason}});
}

bool GameServer::Allow(const std::string& key) {
  const int64_t now = NowMs();
  std::lock_guard<std::mutex> lock(rateMutex_);
  if (buckets_.size() > 100000) buckets_.clear();  // a cache, not a record: forget all rather than grow
  // A key not seen before starts with a full bucket, so a new client may send a burst at once.
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{config_.rateBurst, now});
  Bucket& b = it->second;
  // Refills by the time passed since the last call: at 10 tokens a second, 250 ms add 2.5, up to
  // the burst size. Fractions are kept, so frequent calls lose nothing.
  b.tokens = std::min(config_.rateBurst, b.tokens + (now - b.at) * config_.ratePerSec / 1000.0);
  b.at = now;
  // A refused call takes no token but keeps its refill, so a client that goes on trying still
  // recovers at the set rate.
  if (b.tokens < 1) return false;
  b.tokens -= 1;
  return true;
}

void GameServer::Routes() {
  auto& s = *server_;
  const std::string target = config_.db;
  // Gives the calling thread its connection, opened on first use. A failed open throws out of the
  // route and is answered by the exception handler as a 500.
  auto db = [target]() -> Db& {
    if (!tDb || tDbTarget != target) {
      tDb = Db::Open(target);
      tDbTarget = target;
    }
    return *tDb;
  };

  // Every request: the address's budget first, so a flood costs no database work.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    // A page of another origin (the browser build) asks first whether it may send its token.
    if (req.path.rfind("/api/", 0) == 0) {
      const std::string origin = req.get_header_value("Origin");
      // These headers are set before the budget check, so a page can read the reason of a 429 as
      // well. An origin not on the list gets no header, and its browser withholds the answer from
      // the page.
      if (!origin.empty() && OriginAllowed(config_.origins, origin)) {
        res.set_header("Access-Control-Allow-Origin", config_.origins == "*" ? "*" : origin);
        // The header's value depends on the asking origin, so a cache must not hand one origin's
        // copy to another.
        if (config_.origins != "*") res.set_header("Vary", "Origin");
      }
      // A browser's preflight is answered here, before Allow, so it costs no token and reaches no
      // route.
      if (req.method == "OPTIONS") {
        res.set_header("Access-Control-Allow-Methods", "GET, POST, PUT");
        res.set_header("Access-Control-Allow-Headers", "Authorization, Content-Type");
        res.set_header("Access-Control-Max-Age", "600");
        res.status = 204;
        return httplib::Server::HandlerResponse::Handled;
      }
    }
    // The "addr " and "player " prefixes keep the two kinds of budget apart in one bucket table.
    if (!Allow("addr " + req.remote_addr)) {
      Refuse(res, 429, "too many requests", req);
      return httplib::Server::HandlerResponse::Handled;
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  // Refusals made by the HTTP layer itself (no route, a body past the cap) get a reason too.
  s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    // The library also calls this for error statuses set by the routes. A body already there holds
    // the route's own reason and must stay.
    if (!res.body.empty()) return;
    const std::string reason = res.status == 404 ? "no such thing here"
                               : res.status == 413 ? "the request is too large"
                                                   : "the request was refused";
    Log(std::to_string(res.status) + " " + req.method + " " + req.path + " from " + req.remote_addr + ": " + reason);
    res.set_content(json{{"error", reason}}.dump(), "application/json");
  });
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr ep) {
    std::string what = "unknown";
    try {
      // Rethrowing is how the message is read from the exception pointer. It goes to the log,
      // while the client gets a fixed text.
      std::rethrow_exception(ep);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Log("500 " + req.method + " " + req.path + ": " + what);
    Reply(res, 500, {{"error", "the server failed"}});
  });

  // Signs the request's player in, or answers 401 / 429 itself.
  auto player = [this, db](const httplib::Request& req, httplib::Response& res) -> std::optional<Player> {
    const std::string token = Bearer(req);
    std::optional<Player> p;
    // A token of another length cannot match, so it costs no database query; it ends in the same
    // 401 as an unknown one.
    if (token.size() == 64) p = Store(db()).PlayerByToken(token);
    if (!p) {
      Refuse(res, 401, "sign in first", req);
      return std::nullopt;
    }
    // The second budget follows the player, so one account spread over several addresses still
    // shares one bucket.
    if (!Allow("player " + p->id)) {
      Refuse(res, 429, "too many requests", req);
      return std::nullopt;
    }
    return p;
  };

  s.Post("/api/players", [this, db](const httplib::Request& req, httplib::Response& res) {
    // With exceptions off, malformed JSON gives a discarded value, which is not an object and so
    // falls into the 400 below.
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("name") || !body["name"].is_string())
      return Refuse(res, 400, "a name is needed", req);
    const std::string name = body["name"].get<std::string>();
    if (!GoodName(name, 32)) return Refuse(res, 400, "a name is 1 to 32 letters", req);
    auto [p, token] = Store(db()).CreatePlayer(name);
    // No other route set up here gives the token out again, so the client has to keep this one.
    Reply(res, 201, {{"id", p.id}, {"name", p.name}, {"token", token}});
  });

  s.Put(R"(/api/saves/([^/]+))", [this, db, player](const httplib::Request& req, httplib::Response& res) {
    auto p = player(req, res);
    if (!p) return;
    const std::string device = req.matches[1];
    // The route takes any text without a slash; this check narrows it to what a device may be
    // called.
    if (!GoodDevice(device)) return Refuse(res, 400, "a device is 1 to 64 letters, digits, '-' or '_'", req);
    if (req.body.size() > config_.maxSave) return Refuse(res, 413, "a save is at most 1 MB", req);
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.contains("data") || !body["data"].is_string())
      return Refuse(res, 400, "a save is {\"data\": record text}", req);
    const std::string data = body["data"].get<std::string>();
    if (!IsProgressRecord(data)) return Refuse(res, 422, "the save is not a progress record", req);
    double played = 0;
    if (body.contains("playedTime") && body["playedTime"].is_number()) played = body["playedTime"].get<double>();
    // Written as a negated range so that NaN, for which both comparisons are false, is refused
    // too.
    if (!(played >= 0 && played < 1e9)) return Refuse(res, 422, "the played time is out of range", req);
    Store(db()).PutSave(p->id, device, data, played);
    Reply(res, 200, {{"saved", true}});
  });

  s.Get("/api/saves", [db, player](const httplib::Request& req, httplib::Response& res) {
    auto p = player(req, res);
    if (!p) return;
    auto copies = Store(db()).Saves(p->id);
    json devices = json::array();
    std::vector<std::string> texts;
    double played = 0;
    for (auto& c : copies) {
      devices.push_back({{"device", c.device}, {"playedTime", c.playedTime}, {"updated", c.updated}});
      texts.push_back(c.data);
      // The played time is the largest of the copies, not their sum: 100 and 250 give 250.
      played = std::max(played, c.playedTime);
    }
    json out{{"devices", devices}, {"playedTime", played}};
    // When the copies give no merged record, "data" is left out, so a client must expect it to be
    // missing.
    if (auto merged = MergeCopies(texts)) out["data"] = *merged;
    Reply(res, 200, out);
  });

  s.Post("/api/levels", [this, db, player](const httplib::Request& req, httplib::Response& res) {
    auto p = player(req, res);
    if (!p) return;
    const std::string name = req.get_param_value("name");
    if (!GoodLevelName(name)) return Refuse(res, 400, "a level's name is 1 to 64 letters, with no '/' or '..'", req);
    if (req.body.size() > config_.maxLevel) return Refuse(res, 413, "a level is at most 1 MB", req);
    CustomLevel level;
    // The level is parsed only as a check. The body is stored as it came, so a download returns
    // the uploaded bytes.
    if (!level.Deserialize(req.body) || level.level.empty())
      return Refuse(res, 422, "the file is not a level", req);
    // The file is stored before its row is added, so the new row points at bytes already on disk.
    auto hash = blobs_->Put(req.body);
    if (!hash) return Refuse(res, 507, "the server cannot store files now", req);
    const std::string id = Store(db()).AddLevel(p->id, name, *hash, int64_t(req.body.size()));
    Reply(res, 201, {{"id", id}});
  });

  s.Get("/api/levels", [this, db](const httplib::Request& req, httplib::Response& res) {
    const int page = PageOf(req);
    if (page < 0) return Refuse(res, 400, "page is a number", req);
    int per = 20;
    if (req.has_param("per")) {
      const std::string p = req.get_param_value("per");
      // The order matters: stoi runs only once the text is known to be one or two digits. "0" and
      // "51" fail its range.
      if (p.empty() || p.size() > 2 || p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) < 1 ||
          std::stoi(p) > 50)
        return Refuse(res, 400, "per is 1 to 50", req);
      per = std::stoi(p);
    }
    json list = json::array();
    for (auto& l : Store(db()).Levels(page, per)) {
      json j{{"id", l.id}, {"name", l.name}, {"author", l.author}, {"plays", l.plays}, {"size", l.size}};
      // The key is present even without a best time, as null.
      j["bestTime"] = l.bestTime ? json(*l.bestTime) : json(nullptr);
      list.push_back(j);
    }
    Reply(res, 200, {{"page", page}, {"levels", list}});
  });

  s.Get(R"(/api/levels/([0-9a-f]{16}))", [this, db](const httplib::Request& req, httplib::Response& res) {
    Store store(db());
    auto l = store.Level(req.matches[1]);
    if (!l) return Refuse(res, 404, "no such level", req);
    auto bytes = blobs_->Get(l->blob);
    if (!bytes) return Refuse(res, 404, "no such level", req);
    {
      // Counted in batches: a write per download would queue every reader behind SQLite's lock.
      std::lock_guard<std::mutex> lock(playsMutex_);
      // Counted after the file was read, so a 404 adds no play. The flusher thread moves the
      // counts to the database.
      ++plays_[l->id];
    }
    res.set_header("Content-Disposition", "attachment; filename=\"level.lvl\"");
    res.set_content(*bytes, "application/octet-stream");
  });

  s.Post("/api/runs", [this, db, player](const httplib::Request& req, httplib::Response& res) {
    auto p = player(req, res);
    if (!p) return;
    if (req.body.size() > config_.maxRun) return Refuse(res, 413, "a run is at most 64 KB", req);
    if (req.body.empty()) return Refuse(res, 400, "the run file is empty", req);
    auto hash = blobs_->Put(req.body);
    if (!hash) return Refuse(res, 507, "the server cannot store files now", req);
    Store store(db());
    const std::string id = store.AddRun(p->id, *hash);
    // Wait a while for a checker (ours or another machine's); a slow queue answers "queued".
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(config_.waitForCheckMs);
    std::optional<RunStatus> st;
    // The state is read once before the clock is looked at, so a wait of 0 still answers with the
    // current state. The wait occupies a worker thread, and `stopping_` cuts it short.
    do {
      st = store.Run(id, p->id);
      if (st && (st->state == "accepted" || st->state == "refused")) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < until && !stopping_);
    if (st && st->state == "refused") {
      // Logged here rather than through Refuse, whose body would lack the run's id and state.
      Log("422 POST /api/runs from " + req.remote_addr + ": " + st->verdict.reason);
      return Reply(res, 422, RunJson(*st, id));
    }
    // 202 means no verdict yet; the client asks again at /api/runs/ with the id it gets here.
    Reply(res, st && st->state == "accepted" ? 200 : 202, RunJson(*st, id));
  });

  s.Get(R"(/api/runs/([0-9a-f]{16}))", [this, db, player](const httplib::Request& req, httplib::Response& res) {
    auto p = player(req, res);
    if (!p) return;
    auto st = Store(db()).Run(req.matches[1], p->id);
    if (!st) return Refuse(res, 404, "no such run", req);
    Reply(res, 200, RunJson(*st, req.matches[1]));
  });

  // The level selection's one call: each pack level's best time, and the player's place.
  s.Get("/api/bests", [this, db](const httplib::Request& req, httplib::Response& res) {
    std::string player;
    const std::string token = Bearer(req);
    if (!token.empty()) {
      // Signing in is optional here, but a token that is sent must be good: a bad one gets a 401
      // instead of a list without the player's own times.
      std::optional<Player> p = token.size() == 64 ? Store(db()).PlayerByToken(token) : std::nullopt;
      if (!p) return Refuse(res, 401, "sign in first", req);
      player = p->id;
    }
    json list = json::array();
    for (const PackBest& b : Store(db()).PackBests(player)) {
      json j{{"level", b.level}, {"best", b.best}};
      // The rank is sent only beside the player's own time, as it has no meaning without one.
      if (b.mine) {
        j["mine"] = *b.mine;
        j["rank"] = b.rank;
      }
      list.push_back(j);
    }
    Reply(res, 200, {{"levels", list}});
  });

  s.Get(R"(/api/boards/(pack:[0-9]{1,3}|level:[0-9a-f]{16}|[0-9]{1,3}))",
        [db](const httplib::Request& req, httplib::Response& res) {
          std::string board = req.matches[1];
          // A bare number is short for a pack level: "7" becomes "pack:7", while "pack:7" and
          // "level:" names pass unchanged.
          if (board.find(':') == std::string::npos) board = "pack:" + board;
          Store store(db());
          auto list = [&](bool byParts) {
            json a = json::array();
            for (auto& e : store.Board(board, byParts, 50))
              a.push_back({{"player", e.player}, {"time", e.time}, {"stars", e.stars}, {"parts", e.parts}});
            return a;
          };
          Reply(res, 200, {{"board", board}, {"byTime", list(false)}, {"byParts", list(true)}});
        });
}

void GameServer::FlushPlays(Db& db) {
  std::unordered_map<std::string, int64_t> plays;
  {
    std::lock_guard<std::mutex> lock(playsMutex_);
    // Swapping takes the whole batch at once, so downloads wait for no database work and new plays
    // collect in an empty table.
    plays.swap(plays_);
  }
  // An idle server leaves here without opening a transaction, so it does not take the write lock
  // for nothing.
  if (plays.empty()) return;
  Transaction t(db);
  for (auto& [id, n] : plays) db.Exec("UPDATE levels SET plays = plays + ? WHERE id = ?", {std::to_string(n), id});
  t.Commit();
}

void GameServer::CheckLoop() {
  std::unique_ptr<Db> db;
  while (!stopping_) {
    std::optional<RunJob> job;
    try {
      // A checker has its own connection. After an error it is dropped, and the next round opens a
      // new one.
      if (!db) db = Db::Open(config_.db);
      job = Store(*db).TakeRun(int64_t(config_.checkBudgetMs) * 3);
    } catch (const std::exception& e) {
      Log(std::string("run queue: ") + e.what());
      db.reset();
    }
    // An empty queue and a failed database both come here, so the pause keeps either from
    // spinning.
    if (!job) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      continue;
    }
    RunVerdict v;
    const std::string path = blobs_->PathOf(job->blob);
    // An empty path means the stored name is no valid hash, so the run is refused without calling
    // the judge. `judge_` is set whenever this loop runs, since Start starts checkers only with
    // one.
    v = path.empty() ? Refused("the run file is damaged or from another build") : judge_->Judge(path);
    try {
      Store(*db).FinishRun(job->id, v);
    } catch (const std::exception& e) {
      Log(std::string("run queue: ") + e.what());
      db.reset();
    }
  }
}

bool GameServer::Start(const std::string& host, int port) {
  if (!Open()) return false;
  server_ = std::make_unique<httplib::Server>();
  const int threads = config_.threads;
  // The library owns and deletes the pool it gets here. A run waiting for its verdict holds one of
  // these threads, so their number bounds how many can wait while others are served.
  server_->new_task_queue = [threads] { return new httplib::ThreadPool(size_t(threads)); };
  server_->set_read_timeout(config_.timeoutSec, 0);
  server_->set_write_timeout(config_.timeoutSec, 0);
  server_->set_keep_alive_timeout(config_.timeoutSec);
  // Each kind's own cap is checked by its route; a replay comes in chunks.
  server_->set_payload_max_length(
      std::max({config_.maxRun, config_.maxLevel, config_.maxSave, ReplayReceiver::kMaxChunk + (64u << 10)}));
  // The library listens with a backlog of 5: a burst of connections past that waits a second for
  // the retry of its SYN. Listening again on the same socket raises the backlog.
  int listenFd = -1;
  // Binding calls this while `listenFd` is still alive, so the bind must stay inside Start. It
  // replaces the library's own callback, which is why address reuse is set here.
  server_->set_socket_options([&listenFd](socket_t sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenFd = sock;
  });
  Routes();
  replays_->Mount(*server_);
  // Port 0 takes any free port. Both ways of binding give -1 on failure, so one check below covers
  // them.
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) {
    Log("cannot listen on " + host + ":" + std::to_string(port));
    return false;
  }
  if (listenFd >= 0) ::listen(listenFd, SOMAXCONN);
  // Watch needs the real port, known only after the bind when port 0 was asked for.
  replays_->Watch(port_);
  if (judge_)
    for (int i = 0; i < config_.checkers; ++i) checkers_.emplace_back([this] { CheckLoop(); });
  flusher_ = std::thread([this] {
    std::unique_ptr<Db> db;
    for (bool last = false; !last;) {
      // The flag is read before the flush: a stop during the pause lets this round flush, and one
      // more round with `last` set flushes again before the loop ends.
      last = stopping_;
      // Twenty waits of 50 ms make about a second between flushes, while a stop is noticed within
      // one short wait.
      for (int i = 0; i < 20 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      try {
        if (!db) db = Db::Open(config_.db);
        FlushPlays(*db);
      } catch (const std::exception& e) {
        Log(std::string("play counts: ") + e.what());
        db.reset();
      }
    }
  });
  // The socket is already listening, so clients that connect before this thread runs wait in the
  // backlog.
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  return true;
}

bool GameServer::Run(const std::string& host, int port) {
  if (!Start(host, port)) return false;
  if (thread_.joinable()) thread_.join();
  return true;
}

void GameServer::Stop() {
  // Raised first, so run requests that are polling give up their wait; otherwise the join below
  // would last as long as theirs.
  stopping_ = true;
  if (server_) server_->stop();
  // A thread cannot join itself, hence the id check. The joinable tests let Stop run twice, as it
  // does when the destructor follows an explicit call.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  for (auto& t : checkers_)
    if (t.joinable()) t.join();
  checkers_.clear();
  if (flusher_.joinable()) flusher_.join();
  // Null when Open failed or was never called, as the destructor runs Stop in that case too.
  if (replays_) replays_->Stop();
}

}  // namespace cw::server
