// A drawn build-mode frame as the player sees it: the play screen of level 12 with its toolbars
// and 200 placed parts (blocks, wheels, bolts, motors on both layers), drawn into the frame at
// 1280 x 720 and 1920 x 1080. The figure is the whole frame: input, update, routines, the
// physics step, drawing the world and the UI. Goal: under 4 ms at 1920 x 1080. Measured at rest
// (the player hovers, nothing in the world moves) and while a block is dragged.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace cw;

constexpr float kDt = 1.0f / 60;
constexpr int kParts = 200;

void Frame(void (*feed)(int) = nullptr, int step = 0) {
  Input::BeginFrame();
  if (feed) feed(step);
  Display::BeginFrame(Color::black());
  Engine::Frame(kDt);
  Display::Present();
}

BuildObject* OpenBuildScreen(int w, int h) {
  BuildObject* last = nullptr;
  Log::SetQuiet(true);
  Input::Reset();
  const std::string dir = bench::DataFolder() + "/frame";
  std::filesystem::remove_all(dir);
  DataPaths::SetDataDir(dir);
  Display::Open(w, h, true, "bench", nullptr);
  Screens::RegisterAll();
  Screens::SetLaunch(12, false);
  Engine::ResetClock();
  SceneManager::LoadNow("PlayScene");
  for (int i = 0; i < 120; ++i) Frame();  // the opening zoom and the toolbars' slides
  const BuildObjectType kinds[] = {BuildObjectType::rectangle, BuildObjectType::circle, BuildObjectType::rectangle,
                                   BuildObjectType::bolt, BuildObjectType::motor};
  for (int i = 0; i < kParts; ++i) {
    if (GameController* gc = GameController::instance()) gc->isCurLayerUp = i % 2 == 0;
    BuildObject* b = ObjectBuilder::instance()->Build(kinds[i % 5]);
    if (!b) continue;
    b->transform()->SetPosition({-14 + float(i % 20) * 1.5f, -6 + float(i / 20) * 1.3f, b->transform()->position().z});
    b->gameObject()->SendMessage("UnselectedView");
  }
  // One more block above the others, clear of them: the one a drag takes.
  if (GameController* gc = GameController::instance()) gc->isCurLayerUp = true;
  last = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  if (last) {
    last->transform()->SetPosition({0, 8.5f, last->transform()->position().z});
    last->gameObject()->SendMessage("UnselectedView");
  }
  for (int i = 0; i < 60; ++i) Frame();
  return last;
}

void Close() {
  SceneManager::Unload();
  PreferenceStore::Close();
  Display::Close();
  Log::SetQuiet(false);
}

// Both frame sizes, five runs of 200 frames each.
void BuildFrameRuns(benchmark::internal::Benchmark* b) {
  b->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(200)->Repetitions(5);
}
void Label(benchmark::State& state, int w, int h) {
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h) + (w == 1920 ? ", goal < 4 ms" : ""));
}

void BM_DrawnBuildFrame(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  OpenBuildScreen(w, h);
  for (auto _ : state) Frame();
  Label(state, w, h);
  Close();
}
BENCHMARK(BM_DrawnBuildFrame)->Apply(BuildFrameRuns);

// The same screen while the player drags a block round in circles with the mouse: the block,
// its placement check and everything drawn in front of it change every frame.
Vector2 g_grab;
void Drag(int step) {
  const float a = float(step) * 0.1f;
  Input::SetMousePosition(g_grab + Vector2{std::cos(a) * 40, std::sin(a) * 40});
  Input::SetMouseButton(0, true);
}
void BM_DrawnBuildFrameDragging(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  BuildObject* b = OpenBuildScreen(w, h);
  if (!b || !Camera::main()) {
    state.SkipWithError("no block to drag");
    Close();
    return;
  }
  const Vector3 start = b->transform()->position();
  const Vector3 p = Camera::main()->WorldToScreenPoint(start);
  g_grab = {p.x - 40, p.y};
  Frame([](int) { Input::SetMousePosition(g_grab + Vector2{40, 0}); });
  Frame([](int) { Input::SetMouseButton(0, true); });
  Frame([](int) { Input::SetMousePosition(g_grab + Vector2{40, 0}); });
  int step = 0;
  for (auto _ : state) Frame(Drag, ++step);
  const Vector3 q = b->transform()->position();
  if (q.x == start.x && q.y == start.y) state.SkipWithError("the block did not move");
  Label(state, w, h);
  Close();
}
BENCHMARK(BM_DrawnBuildFrameDragging)->Apply(BuildFrameRuns);

// The level selection, drawn: the other heavy screen.
void BM_DrawnLevelSelection(benchmark::State& state) {
  Log::SetQuiet(true);
  Display::Open(1920, 1080, true, "bench", nullptr);
  Screens::RegisterAll();
  SceneManager::LoadNow("LevelsScene");
  for (int i = 0; i < 120; ++i) Frame();
  for (auto _ : state) Frame();
  Close();
}
BENCHMARK(BM_DrawnLevelSelection)->Unit(benchmark::kMillisecond)->Iterations(100)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
  cw::bench::UseDataFolder(&argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
