// Cost of one headless frame: background plus 200 sprites of mixed shapes through the camera,
// every one turning and drifting a little each frame, so each frame draws all of them (a frame
// at rest comes whole from the kept back and says nothing about drawing).
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using namespace cw;

std::vector<Transform*> g_sprites;

void BuildScene(int sprites) {
  g_sprites.clear();
  Scene* scene = SceneManager::SetEmpty("Bench");
  SceneObject* c = scene->CreateObject("Main Camera");
  c->SetTag("MainCamera");
  c->transform()->SetPosition({0, 0, -10});
  c->AddComponent<Camera>()->orthographicSize = 15;
  const Color colours[] = {Color::Hex(0xe8a33d), Color::Hex(0x4fa3e0), Color::Hex(0x6cc24a), Color::Hex(0xd9534f)};
  const int nShapes = int(std::size(kAllSpriteShapes));
  for (int i = 0; i < sprites; ++i) {
    SceneObject* o = scene->CreateObject("part");
    // A 20 x 10 grid over the view, every shape, sizes like a level's parts (1.5 to 3 units).
    o->transform()->SetPosition({-24.0f + 2.5f * float(i % 20), -12.0f + 2.6f * float((i / 20) % 10), float(i % 7)});
    o->transform()->SetRotation(float(i * 17 % 360));
    const float s = 1.5f + 0.15f * float(i % 11);
    auto* sr = o->AddComponent<SpriteRenderer>(kAllSpriteShapes[i % nShapes], colours[i % 4], Vector2{s, s * 0.8f});
    sr->sortingOrder = i % 3;
    g_sprites.push_back(o->transform());
  }
}

void BM_HeadlessFrame200Sprites(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1));
  if (!Display::Open(w, h, true, "bench", nullptr)) {
    state.SkipWithError("no frame");
    return;
  }
  BuildScene(200);
  Engine::ResetClock();
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (size_t i = 0; i < g_sprites.size(); ++i) {
      Transform* t = g_sprites[i];
      const Vector3 p = t->position();
      t->SetRotation(float(i * 17 % 360) + 1.7f * float(frame));
      t->SetPosition({p.x + (frame % 2 ? 0.013f : -0.013f), p.y, p.z});
    }
    Display::BeginFrame(Color::black());
    Engine::Frame(1.0f / 60);
    Display::Present();
  }
  if (RenderSystem* rs = SceneManager::Current()->GetSystem<RenderSystem>()) state.counters["kept"] = rs->layerReused();
  state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
  SceneManager::Unload();
  Display::Close();
}
BENCHMARK(BM_HeadlessFrame200Sprites)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

// One shape 100 times at about 60 pixels: which parts cost the most.
void BM_Shape(benchmark::State& state) {
  Display::Open(1280, 720, true, "bench", nullptr);
  const SpriteShape shape = kAllSpriteShapes[state.range(0)];
  // 20 columns 60 apart and 5 rows 70 apart put the positions between (40, 40) and (1180, 320),
  // well inside the frame. One iteration is 100 shapes, so the printed time is a hundred times
  // that of one.
  for (auto _ : state)
    for (int i = 0; i < 100; ++i)
      Graphics::DrawShape(shape, {float(40 + (i % 20) * 60), float(40 + (i / 20) * 70)}, {60, 50}, float(i * 13),
                          Color::Hex(0x4fa3e0));
  Display::Close();
}
// DenseRange includes its upper bound, hence the - 1 to stop at the last shape.
BENCHMARK(BM_Shape)->DenseRange(0, int(std::size(kAllSpriteShapes)) - 1)->Unit(benchmark::kMicrosecond);

void BM_TextCached(benchmark::State& state) {
  Display::Open(640, 360, true, "bench", nullptr);
  for (auto _ : state) {
    // The same twenty strings come back every iteration, so after the first pass none is new;
    // joining the number to the text is timed too.
    for (int i = 0; i < 20; ++i)
      Graphics::Text("Level " + std::to_string(i), Rect{10, float(i * 16), 300, 16}, 14, Color::white());
  }
  Display::Close();
}
BENCHMARK(BM_TextCached)->Unit(benchmark::kMicrosecond);

}  // namespace

COGWORK_BENCH_MAIN()
