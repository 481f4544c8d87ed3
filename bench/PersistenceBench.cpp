// Writing and reading a big machine as a solution string, and the cloud progress record: the
// game does the first on every undo step and mode switch, so it has to fit well inside a frame.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <string>
#include <string_view>
#include <vector>

#include "persistence/BoltSerialization.h"
#include "persistence/CircleSerialization.h"
#include "persistence/JetSerialization.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/MotorSerialization.h"
#include "persistence/RectSerialization.h"
#include "persistence/RivetSerialization.h"

namespace {

// One machine part of each kind in turn, with values that change from part to part.
std::string Item(int i) {
  // Position follows the index and the kind is its remainder by 6: i = 7 gives a circle at x =
  // 2.59, y = -1.43, and i = 11 falls to the default case, a jet.
  const float x = 0.37f * static_cast<float>(i), y = -1.5f + 0.01f * static_cast<float>(i);
  switch (i % 6) {
    case 0: {
      cw::RectSerialization r;
      r.positionX = x, r.positionY = y, r.positionZ = -10.1f, r.rotation = 15, r.scaleX = 4.17f, r.scaleY = 0.5f;
      r.layer = 10, r.indx = i + 1;
      return "rectangle," + r.ToText();
    }
    case 1: {
      cw::CircleSerialization c;
      c.positionX = x, c.positionY = y, c.positionZ = -10.2f, c.scaleX = c.scaleY = 0.5f, c.layer = 11, c.indx = i + 1;
      return "circle," + c.ToText();
    }
    case 2: {
      cw::BoltSerialization b;
      b.positionX = x, b.positionY = y, b.from = i, b.to = 0;
      return "bolt," + b.ToText();
    }
    case 3: {
      cw::MotorSerialization m;
      m.positionX = x, m.positionY = y, m.from = i, m.to = i - 1, m.id = 1;
      return "motor," + m.ToText();
    }
    case 4: {
      cw::RivetSerialization r;
      r.positionX = x, r.positionY = y, r.from = i, r.to = 0;
      return "rivet," + r.ToText();
    }
    default: {
      cw::JetSerialization j;
      j.positionX = x, j.positionY = y, j.rotation = 90, j.layer = 10, j.indx = i + 1;
      return "jet," + j.ToText();
    }
  }
}

// Each record, the last one too, ends with ':'. The reader below depends on it: without a final
// ':' its find would return npos, npos + 1 wraps to 0, and the loop would remove nothing and never
// end.
std::string Solution(int objects) {
  std::string s;
  for (int i = 0; i < objects; ++i) s += Item(i) + ":";
  return s;
}

void BM_WriteSolution500(benchmark::State& state) {
  for (auto _ : state) {
    std::string s = Solution(500);
    benchmark::DoNotOptimize(s);
  }
  // Counted as 500 parts per iteration, so the reported rate is parts per second, not solutions
  // per second.
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_WriteSolution500)->Unit(benchmark::kMicrosecond);

// Split at ':' and ',', then decode each record as its kind's class, as loading a machine does.
void BM_ReadSolution500(benchmark::State& state) {
  // Built before the timed loop, so only splitting and decoding are measured. The views cut below
  // point into this string and copy nothing, so it has to outlive them.
  const std::string s = Solution(500);
  for (auto _ : state) {
    int built = 0;
    std::string_view rest = s;
    while (!rest.empty()) {
      const size_t end = rest.find(':');
      const std::string_view item = rest.substr(0, end);
      rest.remove_prefix(end + 1);
      const size_t comma = item.find(',');
      // Only the first comma separates the kind from its data; whatever follows it, further commas
      // included, goes to FromText in one piece.
      const std::string_view kind = item.substr(0, comma), text = item.substr(comma + 1);
      bool ok = false;
      if (kind == "rectangle") ok = cw::RectSerialization::FromText(text).ok();
      else if (kind == "circle") ok = cw::CircleSerialization::FromText(text).ok();
      else if (kind == "bolt") ok = cw::BoltSerialization::FromText(text).ok();
      else if (kind == "motor") ok = cw::MotorSerialization::FromText(text).ok();
      else if (kind == "rivet") ok = cw::RivetSerialization::FromText(text).ok();
      else if (kind == "jet") ok = cw::JetSerialization::FromText(text).ok();
      // Adds 1 for a decoded record and 0 for a failed or unknown kind, so one bad record leaves
      // the total at 499 and the check below reports it.
      built += ok;
    }
    if (built != 500) state.SkipWithError("a record did not read back");
    benchmark::DoNotOptimize(built);
  }
  state.SetItemsProcessed(state.iterations() * 500);
  state.counters["bytes"] = static_cast<double>(s.size());
}
BENCHMARK(BM_ReadSolution500)->Unit(benchmark::kMicrosecond);

// A player well into the game: 60 levels with a 40-part machine each, 196 untouched entries.
cw::LevelsSerialize Progress() {
  cw::LevelsSerialize p;
  // Forty parts are six full rounds of the six kinds plus four more: seven each of rectangle,
  // circle, bolt and motor, six each of rivet and jet. All 60 played levels get this same text.
  const std::string machine = Solution(40);
  for (int i = 0; i < 256; ++i) {
    cw::PlayerLevelSerialize l;
    if (i < 60) {
      l.solution = machine;
      l.stars = 3;
      l.bestTime = 20.5f + static_cast<float>(i);
      l.access = 2;
    }
    // From index 60 on, the entry goes in with its default values, so the record still has all 256
    // positions.
    p.playerLevels.push_back(l);
  }
  return p;
}

void BM_WriteCloudRecord(benchmark::State& state) {
  // The record is filled once outside the loop; an iteration times ToText alone.
  const cw::LevelsSerialize p = Progress();
  for (auto _ : state) {
    auto text = p.ToText();
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_WriteCloudRecord)->Unit(benchmark::kMicrosecond);

void BM_ReadCloudRecord(benchmark::State& state) {
  const std::string text = *Progress().ToText();
  for (auto _ : state) {
    auto p = cw::LevelsSerialize::FromText(text);
    // Tests only that parsing succeeded; the decoded levels are not compared with the ones
    // written.
    if (!p) state.SkipWithError("the record did not read back");
    benchmark::DoNotOptimize(p);
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadCloudRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

COGWORK_BENCH_MAIN()
