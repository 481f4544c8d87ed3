/*
 * Resizes a picture by blending the four source pixels nearest each destination pixel. Bilinear
 * checks the request, publishes sizes, step ratios and raw pixel pointers in the static fields,
 * then splits the destination rows into bands that BilinearScale fills on worker threads and on
 * the calling thread. A finished band bumps finishCount under mutex; once the bands are counted
 * and the threads joined, the result replaces the caller's picture.
 */
#include "camera/TextureScale.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace cw {

// A positive processorCount wins; hardware_concurrency may return 0 when the count is unknown, and
// 1 then keeps the division into bands valid.
int TextureScale::Processors() {
  if (processorCount > 0) return processorCount;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? int(n) : 1;
}

void TextureScale::Bilinear(Image& tex, int newWidth, int newHeight) {
  // The workers index raw pointers without bounds checks, so a pixel buffer shorter than its
  // stated size must be turned away here.
  if (tex.empty() || (tex.channels() != 3 && tex.channels() != 4) ||
      tex.pixels().size() < size_t(tex.width()) * size_t(tex.height()) * size_t(tex.channels())) {
    Log::Warn("TextureScale: nothing to resize");
    return;
  }
  // The product is taken in 64 bits and limits the area as well: 8192x8192 is exactly kMaxPixels
  // and passes, 16384x16384 does not.
  if (newWidth < 1 || newHeight < 1 || newWidth > kMaxSide || newHeight > kMaxSide ||
      int64_t(newWidth) * newHeight > kMaxPixels) {
    Log::Warn("TextureScale: refused size %dx%d", newWidth, newHeight);
    return;
  }
  // Held until return because the static fields describe one resize. It has to be a different lock
  // from mutex, which the workers take while this one is held.
  std::lock_guard<std::mutex> one(busy_);

  const int srcW = tex.width(), srcH = tex.height(), c = tex.channels();
  Image out(newWidth, newHeight, c);
  channels_ = c;
  w = srcW;
  h_ = srcH;
  w2 = newWidth;
  h2_ = newHeight;
  texColors = tex.pixels().data();
  newColors = out.pixels().data();

  // 1 / (new / (source - 1)), in single precision; a one-pixel side steps by nothing.
  ratioX = srcW > 1 ? 1.0f / (float(newWidth) / float(srcW - 1)) : 0.0f;
  ratioY = srcH > 1 ? 1.0f / (float(newHeight) / float(srcH - 1)) : 0.0f;

  // No more bands than rows, so slice is at least 1. The last band takes the remainder: 10 rows
  // over 4 workers give 0-2, 2-4, 4-6 and 6-10.
  const int n = std::min(Processors(), newHeight);
  const int slice = newHeight / n;
  finishCount = 0;
  lastWorkers_ = n;

  std::vector<std::thread> threads;
  int started = 1;  // the calling thread counts as one
  for (int i = 0; i < n - 1; ++i) {
    const ThreadData d{i * slice, (i + 1) * slice};
    try {
      threads.emplace_back(BilinearScale, d);
      ++started;
    } catch (const std::system_error& e) {
      // No thread to be had: do that share here instead.
      Log::Warn("TextureScale: worker not started (%s)", e.what());
      // This call bumps finishCount like a thread would, so started must grow here too or the wait
      // below could end a band early.
      BilinearScale(d);
      ++started;
    }
  }
  BilinearScale(ThreadData{(n - 1) * slice, newHeight});
  for (;;) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (finishCount >= started) break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto& t : threads) t.join();

  texColors = nullptr;
  newColors = nullptr;
  // The source is replaced only now, since the workers read its pixels in place through texColors.
  tex = std::move(out);
}

void TextureScale::BilinearScale(ThreadData data) {
  const int c = channels_;
  const size_t stride = size_t(w) * size_t(c);
  // The neighbour is clamped at the edge: with a one-pixel side its weight is 0 anyway.
  const int lastX = w - 1, lastY = h_ - 1;
  // src(x, y) with y counted from the bottom row.
  auto row = [&](int y) { return texColors + size_t(lastY - y) * stride; };
  constexpr float k = 1.0f / 255.0f;
  for (int y = data.start; y < data.end; ++y) {
    // For 5 source rows scaled to 8 the ratio is 0.5, so y = 7 gives 3.5: halfway between source
    // rows 3 and 4.
    const float fy = float(y) * ratioY;
    const int yFloor = std::min(int(std::floor(fy)), lastY);
    const uint8_t* lo = row(yFloor);
    const uint8_t* hi = row(std::min(yFloor + 1, lastY));
    const float yLerp = fy - float(yFloor);
    uint8_t* out = newColors + size_t(h2_ - 1 - y) * size_t(w2) * size_t(c);
    for (int x = 0; x < w2; ++x) {
      const float fx = float(x) * ratioX;
      const int xFloor = std::min(int(std::floor(fx)), lastX);
      const size_t i0 = size_t(xFloor) * size_t(c), i1 = size_t(std::min(xFloor + 1, lastX)) * size_t(c);
      const float xLerp = fx - float(xFloor);
      for (int ch = 0; ch < c; ++ch) {
        const float a = float(lo[i0 + size_t(ch)]) * k, b = float(lo[i1 + size_t(ch)]) * k;
        const float d = float(hi[i0 + size_t(ch)]) * k, e = float(hi[i1 + size_t(ch)]) * k;
        // Here top blends along lo, the lower row, and bottom along hi, the row above it; yLerp
        // then moves from the first to the second.
        const float top = a + (b - a) * xLerp;
        const float bottom = d + (e - d) * xLerp;
        const float v = top + (bottom - top) * yLerp;
        out[size_t(x) * size_t(c) + size_t(ch)] = uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
      }
    }
  }
  std::lock_guard<std::mutex> lock(mutex);
  ++finishCount;
}

}  // namespace cw
