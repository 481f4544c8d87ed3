#pragma once
// cogwork-server: players, cloud saves, shared levels and checked runs as JSON over HTTP.
// Every request opens no path from its input, is bounded in size and time, and every refusal
// is a 4xx with a JSON reason that also goes to the log.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "Blobs.h"
#include "RunJudge.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace cw {
class ReplayReceiver;
}

namespace cw::server {

struct ServerConfig {
  std::string dir = "cogwork-server";  ///< files and the SQLite database
  std::string db;                      ///< "postgresql://…"; empty: SQLite in `dir`
  std::string game;                    ///< the cogwork binary that checks runs; empty: none are checked here
  int threads = 256;                   ///< connections served at once (blocked ones cost little)
  int checkers = 2;                    ///< run checks at once in this process (0: leave them to others)
  int checkBudgetMs = 20000;           ///< wall time for one run's check
  int waitForCheckMs = 15000;          ///< how long POST /api/runs waits before answering "queued"
  int timeoutSec = 5;                  ///< a client silent this long is dropped
  /// A connection, and so every request on it, is shut this long after it opened, whatever it
  /// is doing: a client trickling a byte a second is never silent long enough for timeoutSec.
  int requestSeconds = 120;
  double ratePerSec = 50;              ///< requests per address (and per player) per second …
  double rateBurst = 100;              ///< … with this many at once
  size_t maxRun = 64 * 1024, maxLevel = 1024 * 1024, maxSave = 1024 * 1024;
  uint64_t maxReplay = 100u << 20;     ///< one uploaded replay, all its chunks
  /// Pages of other origins that may call the API (the browser build served elsewhere): "*" any,
  /// else a comma-separated list of origins, empty none. Safe as "*": the token is never a cookie.
  std::string origins = "*";
};

class GameServer {
 public:
  explicit GameServer(ServerConfig config);
  ~GameServer();
  /// Listens on host:port (0: any free port) on its own thread; false (reason logged) when the
  /// database cannot be opened or the port bound.
  bool Start(const std::string& host, int port);
  int port() const { return port_; }
  void Stop();
  /// Serves on the calling thread until Stop (the tool's main).
  bool Run(const std::string& host, int port);

 private:
  struct Bucket {
    double tokens;
    int64_t at;
  };
  bool Open();
  void Routes();
  bool Allow(const std::string& key);
  void CheckLoop();
  void Refuse(httplib::Response& res, int status, const std::string& reason, const httplib::Request& req);

  ServerConfig config_;
  std::unique_ptr<Blobs> blobs_;
  std::unique_ptr<RunJudge> judge_;
  std::unique_ptr<ReplayReceiver> replays_;  ///< the game's chunked replay upload, on our port
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::vector<std::thread> checkers_;
  std::atomic<bool> stopping_{false};
  int port_ = 0;
  void FlushPlays(Db& db);
  std::mutex playsMutex_;
  std::unordered_map<std::string, int64_t> plays_;  ///< downloads not yet counted in the database
  std::thread flusher_;
  std::mutex rateMutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace cw::server
