// The level check (--check) of every shipped level with its reference solution, run in process
// as the check test runs it, reported as game seconds simulated per wall second (goal: 50 or more).
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "app/CommandLine.h"
#include "content/Screens.h"
#include "game/GameController.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"

namespace {

using namespace cw;
namespace fs = std::filesystem;

int ShippedLevels() {
  int n = 0;
  while (fs::exists(fs::path(COGWORK_ASSETS_DIR) / ("Levels/Level" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

// The check's result lines would drown the report.
struct QuietStdout {
  QuietStdout() {
    std::fflush(stdout);
    saved = dup(1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    close(null);
  }
  ~QuietStdout() {
    std::fflush(stdout);
    dup2(saved, 1);
    close(saved);
  }
  int saved;
};

void BM_CheckShippedLevels(benchmark::State& state) {
  Log::SetQuiet(true);
  const int levels = ShippedLevels();
  const std::string dataDir = bench::DataFolder();
  double gameSeconds = 0;
  int lost = 0;
  for (auto _ : state) {
    QuietStdout quiet;
    for (int n = 1; n <= levels; ++n) {
      Options o;
      o.scene = "PlayScene";
      o.level = n;
      o.headless = true;
      o.check = true;
      o.dataDir = dataDir;
      if (App::Run(o) != 0) ++lost;
      gameSeconds += Time::time;
    }
  }
  Screens::SetLaunch(0, false);
  GameController::curLevel = 0;
  if (lost) state.SkipWithError((std::to_string(lost) + " level checks not won").c_str());
  state.counters["levels"] = levels;
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

}  // namespace

COGWORK_BENCH_MAIN()
