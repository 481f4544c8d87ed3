// The picture of the play field is scaled inside one frame: a full-screen capture resized to the
// picture sizes the game asks for, on all processors and on one.
#include <benchmark/benchmark.h>

#include "BenchData.h"

#include <algorithm>

#include "camera/TextureScale.h"
#include "platform/render/Image.h"

namespace cw {
namespace {

Image Capture(int w, int h) {
  Image img(w, h, 3);
  for (size_t i = 0; i < img.pixels().size(); ++i) img.pixels()[i] = uint8_t(i * 37 % 251);
  return img;
}

void BM_Bilinear(benchmark::State& state) {
  const int w = int(state.range(0)), h = int(state.range(1)), size = int(state.range(2));
  TextureScale::processorCount = int(state.range(3));
  const Image src = Capture(w, h);
  const int factor = std::max(1, w / h);
  for (auto _ : state) {
    Image img = src;
    TextureScale::Bilinear(img, factor * size, size);
    benchmark::DoNotOptimize(img.pixels().data());
  }
  state.counters["workers"] = TextureScale::lastWorkerCount();
  TextureScale::processorCount = 0;
}
// frame w, frame h, picture height, processors (0: all of the machine's)
BENCHMARK(BM_Bilinear)
    ->Args({1920, 1080, 480, 0})
    ->Args({2400, 1080, 480, 0})
    ->Args({2400, 1080, 480, 1})
    ->Args({1280, 720, 160, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace cw

COGWORK_BENCH_MAIN()
