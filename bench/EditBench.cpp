// One build-mode frame of the play field with 200 placed parts (blocks, wheels and jets on both
// build layers, packed so that neighbours overlap, some reaching into the level's shapes), each
// part running its placement-error query; against the same frame with the error components
// switched off. No display is open, so no frame is drawn: the figures are update, routines,
// physics step and late update only. Prints both medians and their ratio.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "build/ZOrder.h"
#include "camera/CameraController.h"
#include "content/templates/BuildObjectTemplates.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "ui/TouchController.h"

namespace {

using namespace cw;

constexpr int kParts = 200;
constexpr int kColumns = 20;
constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmup = 30;
constexpr int kFrames = 600;

struct Field {
  Scene* scene = nullptr;
  GameController* gc = nullptr;
  ObjectBuilder* builder = nullptr;
  std::vector<ObjectOverlap*> overlaps;
  int inError = 0;

  Field() {
    Log::SetQuiet(true);
    BuildObjectTemplates::RegisterAll();
    scene = SceneManager::SetEmpty("EditBench");
    SceneObject* cam = scene->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -100});
    cam->AddComponent<Camera>()->orthographicSize = 40;
    cam->AddComponent<CameraController>();
    {
      BuildScope build(scene);
      SceneObject* o = scene->CreateObject("GameController");
      gc = o->AddComponent<GameController>();
      gc->isSanboxScene = true;  // builds nothing of its own
      o->AddComponent<InputSystem>();
      builder = o->AddComponent<ObjectBuilder>();
      o->AddComponent<TouchController>();
      scene->CreateObject("ZOrder")->AddComponent<ZOrder>();
    }
    Engine::ResetClock();
    Engine::Frame(kDt);

    // The level: fixed rectangles and circles between the rows.
    for (int i = 0; i < 24; ++i) {
      BuildObject* b = builder->Build(i % 3 == 2 ? BuildObjectType::sCircle : BuildObjectType::sRectangle);
      b->transform()->SetPosition({-38 + float(i) * 3.3f, -12.5f + float(i % 4) * 7.5f, 0});
    }
    // The machine: rows of parts 3 apart, so each overlaps its neighbours on the same layer.
    const BuildObjectType kinds[] = {BuildObjectType::rectangle, BuildObjectType::rectangle, BuildObjectType::circle,
                                     BuildObjectType::rectangle, BuildObjectType::jet};
    for (int i = 0; i < kParts; ++i) {
      gc->isCurLayerUp = i % 2 == 0;
      BuildObject* b = builder->Build(kinds[i % 5]);
      const float z = b->transform()->position().z;
      b->transform()->SetPosition({-30 + float(i % kColumns) * 3, -15 + float(i / kColumns) * 3.2f, z});
      b->transform()->SetRotation(float(i * 37 % 90));
      b->gameObject()->SendMessage("UnselectedView");
    }
    Engine::Frame(kDt);
    for (ObjectOverlap* o : scene->FindObjectsOfType<ObjectOverlap>()) {
      overlaps.push_back(o);
      inError += o->IsError() ? 1 : 0;
    }
    for (int i = 0; i < kWarmup; ++i) Engine::Frame(kDt);
  }
  ~Field() {
    SceneManager::Unload();
    Log::SetQuiet(false);
  }
  void Checks(bool on) {
    for (ObjectOverlap* o : overlaps) o->SetEnabled(on);
  }
};

void Run(benchmark::State& state, bool checks) {
  Field f;
  f.Checks(checks);
  for (int i = 0; i < kWarmup; ++i) Engine::Frame(kDt);
  for (auto _ : state) Engine::Frame(kDt);
  state.counters["parts"] = kParts;
  state.counters["errorComponents"] = double(f.overlaps.size());
  state.counters["partsInError"] = f.inError;
}

void BM_BuildFrame_Checks(benchmark::State& s) { Run(s, true); }
void BM_BuildFrame_NoChecks(benchmark::State& s) { Run(s, false); }

BENCHMARK(BM_BuildFrame_Checks)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(7);
BENCHMARK(BM_BuildFrame_NoChecks)->Unit(benchmark::kMicrosecond)->Iterations(kFrames)->Repetitions(7);

/// Console output as usual, and the medians kept for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians[r.run_name.function_name] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  cw::bench::UseDataFolder(&argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto on = reporter.medians.find("BM_BuildFrame_Checks"), off = reporter.medians.find("BM_BuildFrame_NoChecks");
  if (on != reporter.medians.end() && off != reporter.medians.end() && off->second > 0)
    std::printf("build-mode frame, %d parts, not drawn: %.1f us with the placement checks, %.1f us without, "
                "ratio %.2f (goal: under 4000 us)\n",
                kParts, on->second, off->second, on->second / off->second);
  benchmark::Shutdown();
  return 0;
}
