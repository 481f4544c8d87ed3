// The frames a player feels, each timed one by one: panning the play screen, a running machine,
// a falling heap, the first frames after play, after stop and of the menu, and a big sandbox.
// Every figure is a whole frame (input, update, physics, drawing the world and the UI) at
// 1280 x 720 and 1920 x 1080; each run reports its median and worst frame, five runs each.
// The data folder is a fresh temporary one (--data-dir=DIR to choose), never the player's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "mechanisms/ConnectionManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"

namespace {

using namespace cw;
using Clock = std::chrono::steady_clock;

constexpr float kDt = 1.0f / 60;
std::string g_dataDir;
bool g_ownDir = true;  // ours to empty; a folder named on the command line is left as it is

void Frame() {
  Input::BeginFrame();
  Display::BeginFrame(Color::black());
  Engine::Frame(kDt);
  Display::Present();
}

double TimedFrame() {
  const auto t0 = Clock::now();
  Frame();
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Frame times of one run: the median and the worst go to the report.
struct Frames {
  std::vector<double> ms;
  void Add(double v) { ms.push_back(v); }
  double Median() {
    if (ms.empty()) return 0;
    std::vector<double> s = ms;
    std::nth_element(s.begin(), s.begin() + long(s.size() / 2), s.end());
    return s[s.size() / 2];
  }
  double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void Open(int w, int h) {
  Log::SetQuiet(true);
  Input::Reset();
  if (g_ownDir) std::filesystem::remove_all(g_dataDir);
  DataPaths::SetDataDir(g_dataDir);
  Display::Open(w, h, true, "bench", nullptr);
  Screens::RegisterAll();
}

void Close() {
  SceneManager::Unload();
  PreferenceStore::Close();
  Display::Close();
  if (g_ownDir) std::filesystem::remove_all(g_dataDir);
}

BuildObject* Part(BuildObjectType kind, bool front, Vector2 at, float turn) {
  if (GameController* gc = GameController::instance()) gc->isCurLayerUp = front;
  BuildObject* b = ObjectBuilder::instance()->Build(kind);
  if (!b) return nullptr;
  // Half the size a part comes in, as a player who builds big machines makes them.
  b->transform()->SetLocalScale({0.5f, 0.5f, 1});
  b->transform()->SetPosition({at.x, at.y, b->transform()->position().z});
  b->transform()->SetRotation(turn);
  b->gameObject()->SendMessage("UnselectedView");
  return b;
}

// The play screen of level 12 (or the sandbox) with `parts` parts in rows above the ground, the
// layers in a checkerboard. A machine: wheels driven by a motor on the background and blocks
// hanging from a bolt, each pair in place; a heap: loose blocks and wheels at all turns.
bool OpenScreen(int w, int h, const char* scene, int parts, bool heap) {
  Open(w, h);
  Screens::SetLaunch(12, false);
  Engine::ResetClock();
  if (!SceneManager::LoadNow(scene)) return false;
  for (int i = 0; i < 120; ++i) Frame();  // the opening zoom and the toolbars' slides
  const int cols = 25;
  const int units = heap ? parts : parts / 2;
  for (int i = 0; i < units; ++i) {
    const int col = i % cols, row = i / cols;
    const Vector2 at{-15 + float(col) * 1.25f, -2 + float(row) * 1.25f};
    const bool front = (col + row) % 2 == 0;
    if (heap) {
      Part(i % 2 ? BuildObjectType::circle : BuildObjectType::rectangle, front, at, float(i * 37 % 360));
    } else if (i % 2) {
      Part(BuildObjectType::circle, front, at, 0);
      Part(BuildObjectType::motor, front, at, 0);
    } else {
      // Hung by one end: it swings.
      const float turn = float(i * 37 % 180);
      Part(BuildObjectType::rectangle, front, at, turn);
      Part(BuildObjectType::bolt, front, at + Vector2{std::cos(turn * kDeg2Rad), std::sin(turn * kDeg2Rad)} * 0.6f, 0);
    }
  }
  for (int i = 0; i < 5; ++i) Frame();
  ConnectionManager::ConnectEmpty();
  for (int i = 0; i < 25; ++i) Frame();
  return GameController::instance() != nullptr;
}

bool Play() {
  GameController* gc = GameController::instance();
  if (!gc) return false;
  gc->OnGameModeButton();
  return !gc->isBuildMode;
}

void Report(benchmark::State& state, Frames& f, const char* goal = nullptr) {
  state.counters["median_ms"] = f.Median();
  state.counters["worst_ms"] = f.Worst();
  state.counters["worst_x_median"] = f.Median() > 0 ? f.Worst() / f.Median() : 0;
  std::string label = std::to_string(state.range(0)) + "x" + std::to_string(state.range(1));
  if (goal) label += std::string(", goal ") + goal;
  state.SetLabel(label);
}

// Every frame of the loop is timed by hand; the loop itself runs once per run.
template <class F>
void Each(benchmark::State& state, int frames, Frames& f, F&& before) {
  for (auto _ : state) {
    for (int i = 0; i < frames; ++i) {
      before(i);
      const double ms = TimedFrame();
      f.Add(ms);
    }
  }
}

// The player pans the build view back and forth with 200 parts on screen: the camera moves a
// few pixels a frame, at fractional positions.
void BM_Pan200(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Frames f;
  if (OpenScreen(w, h, "PlayScene", 200, false) && Camera::main()) {
    Transform* cam = Camera::main()->transform();
    const Vector3 home = cam->position();
    Each(state, 240, f, [&](int i) {
      const float t = float(i) * 0.05f;
      cam->SetPosition({home.x + 3 * std::sin(t), home.y + 1.5f * std::sin(t * 0.7f), home.z});
    });
  } else {
    for (auto _ : state) {}
    state.SkipWithError("no play screen");
  }
  Report(state, f, w == 1920 ? "<= 2 ms median" : nullptr);
  Close();
}

// The player zooms with the wheel in and out over 200 parts.
void BM_Zoom200(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Frames f;
  if (OpenScreen(w, h, "PlayScene", 200, false) && Camera::main()) {
    Camera* cam = Camera::main();
    const float home = cam->orthographicSize;
    Each(state, 240, f, [&](int i) { cam->orthographicSize = home * (1.0f + 0.25f * std::sin(float(i) * 0.05f)); });
  } else {
    for (auto _ : state) {}
    state.SkipWithError("no play screen");
  }
  Report(state, f, w == 1920 ? "<= 2 ms median" : nullptr);
  Close();
}

// A machine of N parts after play, from the second second on (the camera's glide is over).
void Running(benchmark::State& state, const char* scene, bool heap, const char* goal) {
  const int w = int(state.range(0)), h = int(state.range(1)), parts = int(state.range(2));
  Frames f;
  if (OpenScreen(w, h, scene, parts, heap) && Play()) {
    for (int i = 0; i < 60; ++i) Frame();
    Each(state, 180, f, [](int) {});
  } else {
    for (auto _ : state) {}
    state.SkipWithError("play refused");
  }
  Report(state, f, goal);
  state.counters["parts"] = parts;
  Close();
}
void BM_RunningMachine(benchmark::State& state) {
  Running(state, "PlayScene", false, state.range(0) == 1920 && state.range(2) == 200 ? "<= 2 ms median" : nullptr);
}
void BM_FallingHeap(benchmark::State& state) {
  Running(state, "PlayScene", true, state.range(0) == 1920 && state.range(2) == 200 ? "<= 2 ms median" : nullptr);
}
void BM_Sandbox1000(benchmark::State& state) {
  Running(state, "SandboxScene", false, state.range(0) == 1920 ? "<= 6 ms median" : nullptr);
}

// The first two seconds after play (the camera glides to the machine and stops), and the first
// second after stop, against the frames of a screen at rest before.
void BM_AfterPlay(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), parts = int(state.range(2));
  Frames f;
  if (OpenScreen(w, h, "PlayScene", parts, false)) {
    Each(state, 1, f, [](int) { Play(); });
    for (int i = 0; i < 119; ++i) f.Add(TimedFrame());
    state.counters["first_ms"] = f.ms.front();
  } else {
    for (auto _ : state) {}
    state.SkipWithError("no play screen");
  }
  Report(state, f, "worst <= 2 x median");
  Close();
}
void BM_AfterStop(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), parts = int(state.range(2));
  Frames f;
  if (OpenScreen(w, h, "PlayScene", parts, false) && Play()) {
    for (int i = 0; i < 120; ++i) Frame();
    Each(state, 1, f, [](int) { Play(); });
    for (int i = 0; i < 59; ++i) f.Add(TimedFrame());
    state.counters["first_ms"] = f.ms.front();
  } else {
    for (auto _ : state) {}
    state.SkipWithError("play refused");
  }
  Report(state, f, "first <= median");
  Close();
}

// The main menu from the play screen: its first frame and the second after.
void BM_MenuFirstFrames(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  Frames f;
  if (OpenScreen(w, h, "PlayScene", 0, false)) {
    Each(state, 1, f, [](int) { SceneManager::LoadNow("StartScene"); });
    for (int i = 0; i < 59; ++i) f.Add(TimedFrame());
    state.counters["first_ms"] = f.ms.front();
  } else {
    for (auto _ : state) {}
    state.SkipWithError("no play screen");
  }
  Report(state, f, "first <= median");
  Close();
}

double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Max(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }

void Runs(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->UseRealTime()->ReportAggregatesOnly(true);
  b->ComputeStatistics("min", Min)->ComputeStatistics("max", Max);
}
void Sizes(benchmark::internal::Benchmark* b) {
  b->Args({1280, 720})->Args({1920, 1080})->Apply(Runs);
}
void SizesParts(benchmark::internal::Benchmark* b) {
  for (int parts : {200, 500, 1000}) b->Args({1280, 720, parts})->Args({1920, 1080, parts});
  b->Apply(Runs);
}

BENCHMARK(BM_Pan200)->Apply(Sizes);
BENCHMARK(BM_Zoom200)->Apply(Sizes);
BENCHMARK(BM_RunningMachine)->Apply(SizesParts);
BENCHMARK(BM_FallingHeap)->Apply(SizesParts);
BENCHMARK(BM_AfterPlay)->Args({1280, 720, 200})->Args({1920, 1080, 200})->Args({1920, 1080, 500})->Apply(Runs);
BENCHMARK(BM_AfterStop)->Args({1280, 720, 200})->Args({1920, 1080, 200})->Apply(Runs);
BENCHMARK(BM_MenuFirstFrames)->Apply(Sizes);
BENCHMARK(BM_Sandbox1000)->Args({1280, 720, 1000})->Args({1920, 1080, 1000})->Apply(Runs);

}  // namespace

int main(int argc, char** argv) {
  g_dataDir = (std::filesystem::temp_directory_path() / ("cogwork_player_bench_" + std::to_string(::getpid()))).string();
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--data-dir=", 11) == 0) {
      g_dataDir = argv[i] + 11;
      g_ownDir = false;
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
