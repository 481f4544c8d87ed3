// The event bus and the routine scheduler under the loads a play screen puts on them.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <vector>

#include "core/EventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"

namespace {

struct Sink {
  int hits = 0;
  void OnEvent(const std::any&) { ++hits; }
};

void BM_PublishTo50Subscribers(benchmark::State& state) {
  cw::EventManager::Clear();
  // Sized once, before any address is taken: the bus is handed pointers to these elements, and a
  // later growth of the vector would move them.
  std::vector<Sink> sinks(50);
  for (auto& s : sinks) cw::EventManager::Subscribe("OnInput", {&s, &Sink::OnEvent});
  // A few other events registered beside, as in a real scene.
  Sink other;
  for (const char* n : {"eBuildMode", "eSimulationMode", "eOnSelectObjectChange"})
    cw::EventManager::Subscribe(n, {&other, &Sink::OnEvent});
  // Built outside the loop, so making the std::any from an int is not part of the timing.
  std::any arg = 1;
  for (auto _ : state) cw::EventManager::SetEvent("OnInput", arg);
  benchmark::DoNotOptimize(sinks[0].hits);
  // The subscribers are locals of this function, so the bus must let go of them before they are
  // destroyed.
  cw::EventManager::Clear();
}
BENCHMARK(BM_PublishTo50Subscribers);

class Waiter : public cw::Component {
 public:
  cw::Routine coWait() {
    for (;;) co_await cw::NextFrame{};
  }
  cw::Routine coSleep() {
    // At the benchmark's 1/60 s frames, 1000 s is about 60000 frames, so nearly every frame finds
    // these routines still waiting.
    for (;;) co_await cw::Seconds{1000};
  }
};

void BM_Resume10000Routines(benchmark::State& state) {
  cw::Engine::ResetClock();
  cw::Scene* scene = cw::SceneManager::SetEmpty("bench");
  const bool sleeping = state.range(0) == 1;
  for (int i = 0; i < 100; ++i) {
    auto* w = scene->CreateObject("w")->AddComponent<Waiter>();
    // 100 objects with 100 routines each give the 10000; Arg(1) picks the sleeping kind, Arg(0)
    // the one resumed each frame.
    for (int k = 0; k < 100; ++k) w->StartRoutine(sleeping ? w->coSleep() : w->coWait());
  }
  for (auto _ : state) cw::Engine::Frame(1.0f / 60);
  state.SetLabel(sleeping ? "waiting on seconds" : "resumed every frame");
  cw::SceneManager::Unload();
}
BENCHMARK(BM_Resume10000Routines)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

COGWORK_BENCH_MAIN()
