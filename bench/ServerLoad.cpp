// Load on cogwork-server from loopback clients: each client signs up, then mixes run uploads
// (checked by a stand-in replay that answers at once, so the figures are the server's own) with
// board, level-list and level reads. Bounded in clients and seconds; prints requests per second
// and p50 / p99 latency per kind. `server_load [--db sqlite|postgresql] [--clients N] [--seconds S]`
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "Blobs.h"
#include "GameServer.h"
#include "persistence/CustomLevel.h"
#include "persistence/RunFile.h"

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A won run of level 1 as the stand-in replay reports it; each client's runs differ by their seed.
std::string RunOf(int client, long n) {
  cw::RunRecord r;
  r.buildId = cw::RunFile::BuildId();
  r.level = 1;
  r.machine = "rectangle,A:rectangle,B:circle,C:bolt,D:motor,E:";
  r.won = true;
  r.time = 7.25f;
  r.stars = 3;
  r.steps = 435;
  // Client in the high 32 bits, run number in the low: client 1, run 5 gives 4294967301, so no two
  // clients share a seed while n stays below 2^32.
  r.seed = uint64_t(client) << 32 | uint64_t(n);
  return cw::RunFile::Encode(r);
}

int main(int argc, char** argv) {
  std::string dbKind = "sqlite";
  int clients = 200, seconds = 60;
  // Options are read as name and value pairs. A number atoi cannot read becomes 0, which the clamp
  // raises to 1.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--db") dbKind = argv[i + 1];
    else if (a == "--clients") clients = std::clamp(std::atoi(argv[i + 1]), 1, 200);
    else if (a == "--seconds") seconds = std::clamp(std::atoi(argv[i + 1]), 1, 60);
    else {
      std::fprintf(stderr, "usage: server_load [--db sqlite|postgresql] [--clients N<=200] [--seconds S<=60]\n");
      return 2;
    }
  }
  const fs::path dir = fs::temp_directory_path() / ("cogwork-load-" + cw::server::RandomHex(6));
  fs::create_directories(dir);
  const fs::path game = dir / "replay";
  // The figures repeat those RunOf records, with 5 parts for the five entries of its machine. The
  // temporary stream closes at the end of the statement, so the script is fully written before it
  // is made executable.
  std::ofstream(game) << "#!/bin/sh\necho '{\"level\":1,\"won\":true,\"time\":7.25,\"stars\":3,\"parts\":5}'\n";
  fs::permissions(game, fs::perms::owner_all);

  cw::server::ServerConfig c;
  c.dir = (dir / "srv").string();
  c.game = game.string();
  c.checkers = 8;
  c.ratePerSec = 1e9;  // one address sends everything here
  c.rateBurst = 1e9;
  const std::string pgDir = (dir / "pg").string();
  if (dbKind == "postgresql") {
    const std::string script = std::string(COGWORK_SOURCE_DIR) + "/scripts/pg-cluster";
    if (std::system((script + " start " + pgDir).c_str()) != 0) return 1;
    // A host that is a path makes libpq connect through the Unix socket in that folder.
    c.db = "postgresql://postgres@/postgres?host=" + pgDir;
  }
  int rc = 0;
  {
    // The inner block ends the server's life before the database cluster is stopped and the folder
    // removed below.
    cw::server::GameServer server(c);
    if (!server.Start("127.0.0.1", 0)) return 1;
    cw::CustomLevel level;
    level.level = "rectangle,AAAA:";
    const std::string levelBytes = level.Serialize();

    // One entry per request kind; the order must match the values of k in the client loop. The
    // mutex guards ms, while failed is atomic and needs no lock.
    struct Kind {
      explicit Kind(const char* n) : name(n) {}
      const char* name;
      std::mutex m;
      std::vector<double> ms;
      std::atomic<long> failed{0};
    } kinds[4] = {Kind("run upload"), Kind("board"), Kind("level list"), Kind("level")};
    std::atomic<bool> stop{false};
    std::atomic<long> setupFailed{0};  // sign-ups and level uploads answered with an error
    std::vector<std::thread> threads;
    for (int i = 0; i < clients; ++i) {
      // i is copied because the loop goes on changing it; the rest is held by reference and
      // outlives the threads, which are joined in this block.
      threads.emplace_back([&, i] {
        httplib::Client cli("127.0.0.1", server.port());
        // Bounds the wait for a stuck answer, and with it the join at the end; a timeout leaves an
        // empty result, counted as failed.
        cli.set_read_timeout(30, 0);
        auto r = cli.Post("/api/players", json{{"name", "load" + std::to_string(i)}}.dump(), "application/json");
        if (!r || r->status != 201) {
          ++setupFailed;
          return;
        }
        const httplib::Headers auth{{"Authorization", "Bearer " + json::parse(r->body)["token"].get<std::string>()}};
        std::string levelId;
        if (auto l = cli.Post("/api/levels?name=Load", auth, levelBytes, "application/octet-stream"); l && l->status == 201)
          levelId = json::parse(l->body)["id"];
        else
          ++setupFailed;
        for (long n = 0; !stop; ++n) {
          // Every tenth request is a run upload and the others rotate: n = 1, 2, 3 give level
          // list, level, board. Thirty requests make 3 uploads and 9 of each read.
          const int k = n % 10 == 0 ? 0 : int(1 + n % 3);
          const auto t0 = Clock::now();
          httplib::Result res =
              k == 0   ? cli.Post("/api/runs", auth, RunOf(i, n), "application/octet-stream")
              : k == 1 ? cli.Get("/api/boards/1")
              : k == 2 ? cli.Get("/api/levels?page=0")
                       : cli.Get("/api/levels/" + levelId);
          const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
          if (!res || res->status >= 400) ++kinds[k].failed;
          // Taken after the latency is computed, so waiting for other clients here does not count
          // as server time.
          std::lock_guard<std::mutex> lock(kinds[k].m);
          kinds[k].ms.push_back(ms);
        }
      });
    }
    std::this_thread::sleep_for(std::chrono::seconds(seconds));
    stop = true;
    // Clients finish the request in hand before the server stops; the other way round, requests
    // cut off by the shutdown would count as failures.
    for (auto& t : threads) t.join();
    server.Stop();
    std::printf("server_load: %s, %d clients, %d s, %u cores\n", dbKind.c_str(), clients, seconds,
                std::thread::hardware_concurrency());
    long total = 0;
    for (auto& k : kinds) {
      std::sort(k.ms.begin(), k.ms.end());
      const size_t n = k.ms.size();
      total += long(n);
      // A kind with no samples has no percentile to index. For n = 250 the line below takes
      // ms[125] and ms[247].
      if (n == 0) continue;
      std::printf("  %-11s %8.0f req/s  p50 %7.2f ms  p99 %7.2f ms  failed %ld\n", k.name, n / double(seconds),
                  k.ms[n / 2], k.ms[std::min(n - 1, n * 99 / 100)], k.failed.load());
      if (k.failed) rc = 1;
    }
    std::printf("  %-11s %8.0f req/s\n", "all", total / double(seconds));
    std::printf("  %-11s %8ld failed\n", "sign-up", setupFailed.load());
    // Failed sign-ups or level uploads also fail the whole run, since the load was then not the
    // one asked for.
    if (setupFailed) rc = 1;
  }
  if (dbKind == "postgresql") std::system((std::string(COGWORK_SOURCE_DIR) + "/scripts/pg-cluster stop " + pgDir).c_str());
  fs::remove_all(dir);
  return rc;
}
