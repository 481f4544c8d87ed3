// Writing and reading a machine of real build objects through SolutionStorage on the play screen,
// as every undo step (write) and every undo or level start (clear and read) does: 60 objects (a
// big machine for a level) and 500.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <string>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "build/ZOrder.h"
#include "content/Screens.h"
#include "core/EventManager.h"
#include "mechanisms/ConnectionManager.h"
#include "mechanisms/Joint.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"

namespace {

using namespace cw;

constexpr float kDt = 1.0f / 60;

BuildObject* Place(BuildObjectType type, float x, float y) {
  BuildObject* b = ObjectBuilder::instance()->Build(type);
  const float z = b->transform()->position().z;
  b->transform()->SetPosition({x, y, z});
  return b;
}

// Groups of six: a block with a bolted wheel, a motor holding the wheel to the panel and a jet
// riveted on, in rows across the background panel; loose blocks make up the count.
void BuildMachine(int objects) {
  const int groups = objects / 6;
  for (int g = 0; g < groups; ++g) {
    const float x = -36.0f + 6.0f * float(g % 12), y = -18.0f + 5.5f * float(g / 12);
    Place(BuildObjectType::rectangle, x, y);
    Place(BuildObjectType::circle, x + 1.5f, y - 0.5f);
    Place(BuildObjectType::jet, x - 1, y + 0.6f);
  }
  for (int i = groups * 6; i < objects; ++i) Place(BuildObjectType::rectangle, 30 - 5.0f * float(i % 3), 20);
  Engine::Frame(kDt);  // bodies in the physics world before connectors look for them
  for (int g = 0; g < groups; ++g) {
    const float x = -36.0f + 6.0f * float(g % 12), y = -18.0f + 5.5f * float(g / 12);
    Place(BuildObjectType::bolt, x + 0.5f, y - 0.3f)->GetComponent<Joint>()->Connect();
    Place(BuildObjectType::rivet, x - 1, y + 0.6f)->GetComponent<Joint>()->Connect();
    Place(BuildObjectType::motor, x + 2.6f, y - 0.5f)->GetComponent<Joint>()->Connect();
  }
  Engine::Frame(kDt);
}

struct PlayScreen {
  explicit PlayScreen(int objects) {
    Log::SetQuiet(true);
    EventManager::Clear();
    Screens::RegisterAll();
    SceneManager::LoadNow("PlayScene");
    Engine::Frame(kDt);
    BuildMachine(objects);
  }
  ~PlayScreen() {
    SceneManager::Unload();
    EventManager::Clear();
  }
};

void BM_Solution2String(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  size_t bytes = 0;
  for (auto _ : state) {
    std::string s = SolutionStorage::Solution2String();
    bytes = s.size();
    benchmark::DoNotOptimize(s);
  }
  state.counters["objects"] = double(SceneManager::Current()->FindObjectsOfType<BuildObject>().size());
  state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_Solution2String)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

// Clear and rebuild, as an undo does: every object destroyed, then built from text and joined.
void BM_ClearAndString2Solution(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  const std::string s = SolutionStorage::Solution2String();
  for (auto _ : state) {
    SolutionStorage::ClearSolution();
    SolutionStorage::String2Solution(s);
    state.PauseTiming();
    Engine::Frame(kDt);  // end-of-frame frees the destroyed objects
    state.ResumeTiming();
  }
  const auto all = SceneManager::Current()->FindObjectsOfType<BuildObject>();
  int joined = 0;
  for (BuildObject* b : all)
    if (const Joint* j = b->GetComponent<Joint>()) joined += j->IsConnected();
  state.counters["objects"] = double(all.size());
  state.counters["joined"] = double(joined);
}
BENCHMARK(BM_ClearAndString2Solution)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

// Undo and redo in turn, each with the frame after it, from the two steps just recorded.
void UndoAndRedo(benchmark::State& state, UndoneManager* undo) {
  Engine::Frame(kDt);
  bool back = true;
  for (auto _ : state) {
    if (back)
      undo->OnUndone();
    else
      undo->OnRedone();
    back = !back;
    Engine::Frame(kDt);
  }
  state.counters["objects"] = double(SceneManager::Current()->FindObjectsOfType<BuildObject>().size());
}

// The undo as the player gets it: the undo button's step back (the scene turned into the stored
// text, connectors re-joined) and the frame after it that frees the old objects and wakes the new
// ones. The two steps differ by one block moved as a drag leaves it (its bolt and rivet re-join
// where they now lie), so every step changes something. Goal: under 2 ms at 500.
void BM_Undo(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  UndoneManager* undo = UndoneManager::instance();
  if (!undo) {
    state.SkipWithError("no undo manager");
    return;
  }
  UndoneManager::Step();
  BuildObject* block = nullptr;
  for (BuildObject* b : SceneManager::Current()->FindObjectsOfType<BuildObject>())
    if (b->type == BuildObjectType::rectangle) block = b;  // the last block of the last group
  block->transform()->SetPosition(block->transform()->position() + Vector3{0.2f, 0.1f, 0});
  ConnectionManager::Reconect(block->gameObject());
  UndoneManager::Step();
  UndoAndRedo(state, undo);
}
BENCHMARK(BM_Undo)->Arg(50)->Arg(200)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

// The same with the moved block taken from the bottom of its layer, as a touch of an old part
// does: the re-pack gives every other part of the layer a new depth, which the undo puts back.
void BM_UndoAfterARepack(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  UndoneManager* undo = UndoneManager::instance();
  ZOrder* z = ZOrder::instance();
  if (!undo || !z) {
    state.SkipWithError("no undo manager");
    return;
  }
  z->SortInZOrder();
  UndoneManager::Step();
  BuildObject* block = nullptr;
  for (BuildObject* b : SceneManager::Current()->FindObjectsOfType<BuildObject>())
    if (b->type == BuildObjectType::rectangle && !block) block = b;  // the first: farthest in its layer
  z->UpInZOrder(block->gameObject());
  block->transform()->SetPosition(block->transform()->position() + Vector3{0.2f, 0.1f, 0});
  ConnectionManager::Reconect(block->gameObject());
  z->SortInZOrder();
  UndoneManager::Step();
  UndoAndRedo(state, undo);
}
BENCHMARK(BM_UndoAfterARepack)->Arg(500)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A machine opened on the play screen, as a level start or a sandbox slot builds it: the stored
// text built into an empty scene and the frame after it. Goal: under 50 ms at 1000.
void BM_Load(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  const std::string s = SolutionStorage::Solution2String();
  for (auto _ : state) {
    state.PauseTiming();
    SolutionStorage::ClearSolution();
    Engine::Frame(kDt);
    state.ResumeTiming();
    SolutionStorage::String2Solution(s);
    Engine::Frame(kDt);
  }
  state.counters["objects"] = double(SceneManager::Current()->FindObjectsOfType<BuildObject>().size());
}
BENCHMARK(BM_Load)->Arg(1000)->Unit(benchmark::kMillisecond)->Repetitions(5);

// A stored machine of 1000 blocks (the most a stored machine may have) opened on a level that
// allows two: the load builds two, reads and counts the rest, and the frame after it runs (the
// scene as the player sees it open).
void BM_LoadBeyondTheLevelsLimits(benchmark::State& state) {
  PlayScreen screen(0);
  Place(BuildObjectType::rectangle, 0, 0);
  const std::string one = SolutionStorage::Solution2String();
  std::string stored;
  for (int i = 0; i < state.range(0); ++i) stored += one;
  const SolutionStorage::PartLimits limits{{BuildObjectType::rectangle, 2}};
  int left = 0;
  for (auto _ : state) {
    SolutionStorage::ClearSolution();
    left = SolutionStorage::String2Solution(stored, &limits).overLimit;
    Engine::Frame(kDt);
  }
  state.counters["built"] = double(SceneManager::Current()->FindObjectsOfType<BuildObject>().size());
  state.counters["left out"] = double(left);
}
BENCHMARK(BM_LoadBeyondTheLevelsLimits)->Arg(1000)->Unit(benchmark::kMillisecond);

// The check a stored machine gets before it is built.
void BM_IsReadable(benchmark::State& state) {
  PlayScreen screen(int(state.range(0)));
  const std::string s = SolutionStorage::Solution2String();
  for (auto _ : state) benchmark::DoNotOptimize(SolutionStorage::IsReadable(s));
}
BENCHMARK(BM_IsReadable)->Arg(60)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace

COGWORK_BENCH_MAIN()
