// The level check (--check) of every shipped level with its reference solution, reported as game
// seconds simulated per wall second: in process as the check test runs it, and through the
// command line, one `cogwork --check` process per level, start-up included, as a level author
// runs it (goal: 150 or more). Each check gets a fresh temporary data folder.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <fcntl.h>
#include <unistd.h>

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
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
  if (lost) state.SkipWithError((std::to_string(lost) + " level checks not won").c_str());
  state.counters["levels"] = levels;
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CheckShippedLevels)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(3);

// The run's time from the check's line, {"level":N,"won":true,"time":s,...}; 0 when missing.
double RunTime(const std::string& line) {
  const size_t at = line.find("\"time\":");
  return at == std::string::npos ? 0 : std::atof(line.c_str() + at + 7);
}

// A check's start-up and run in its own process; the game time is the run's own clock, which the
// check prints. Start-up alone is a play screen opened headless for no frame.
void BM_CheckShippedLevelsCommandLine(benchmark::State& state) {
  const int levels = ShippedLevels();
  const fs::path dataDir = fs::temp_directory_path() / ("cogwork_levels_cli_" + std::to_string(getpid()));
  double gameSeconds = 0, worstStart = 0;
  int lost = 0;
  for (auto _ : state) {
    for (int n = 1; n <= levels; ++n) {
      fs::remove_all(dataDir);
      const std::string cmd = std::string("'") + COGWORK_EXE + "' --headless --scene PlayScene --level " +
                              std::to_string(n) + " --check --data-dir '" + dataDir.string() + "' 2>/dev/null";
      FILE* p = popen(cmd.c_str(), "r");
      if (!p) {
        ++lost;
        continue;
      }
      std::string out;
      char buf[512];
      while (std::fgets(buf, sizeof buf, p)) out += buf;
      const int status = pclose(p);
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++lost;
      gameSeconds += RunTime(out);
    }
    const auto t0 = std::chrono::steady_clock::now();
    fs::remove_all(dataDir);
    const std::string start = std::string("'") + COGWORK_EXE + "' --headless --scene PlayScene --level 1 --frames 0 --data-dir '" +
                              dataDir.string() + "' >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0) ++lost;
    worstStart = std::max(worstStart, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  fs::remove_all(dataDir);
  if (lost) state.SkipWithError((std::to_string(lost) + " level checks not won").c_str());
  state.counters["levels"] = levels;
  state.counters["game_s_per_wall_s"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
  state.counters["startup_ms"] = worstStart;
  state.SetLabel("goal >= 150 game s per wall s, start-up <= 30 ms");
}
BENCHMARK(BM_CheckShippedLevelsCommandLine)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1)->Repetitions(3);

}  // namespace

COGWORK_BENCH_MAIN()
