#include "camera/TextureScale.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <system_error>
#include <thread>

#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace cw {

int TextureScale::Processors() {
  if (processorCount > 0) return processorCount;
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? int(n) : 1;
}

void TextureScale::Bilinear(Image& tex, int newWidth, int newHeight) {
  if (tex.empty() || (tex.channels() != 3 && tex.channels() != 4) ||
      tex.pixels().size() < size_t(tex.width()) * size_t(tex.height()) * size_t(tex.channels())) {
    Log::Warn("TextureScale: nothing to resize");
    return;
  }
  if (newWidth < 1 || newHeight < 1 || newWidth > kMaxSide || newHeight > kMaxSide) {
    Log::Warn("TextureScale: refused size %dx%d", newWidth, newHeight);
    return;
  }
  std::lock_guard<std::mutex> one(busy_);

  const int srcW = tex.width(), srcH = tex.height(), c = tex.channels();
  channels_ = c;
  w = srcW;
  h_ = srcH;
  w2 = newWidth;
  // The picture stores rows from the top; the arithmetic counts them from the bottom.
  texColors.resize(size_t(srcW) * size_t(srcH) * size_t(c));
  for (int y = 0; y < srcH; ++y) {
    const uint8_t* row = tex.at(0, srcH - 1 - y);
    float* dst = &texColors[size_t(y) * size_t(srcW) * size_t(c)];
    for (int i = 0; i < srcW * c; ++i) dst[i] = float(row[i]) / 255.0f;
  }
  newColors.assign(size_t(newWidth) * size_t(newHeight) * size_t(c), 0.0f);

  // 1 / (new / (source - 1)), in single precision; a one-pixel side steps by nothing.
  ratioX = srcW > 1 ? 1.0f / (float(newWidth) / float(srcW - 1)) : 0.0f;
  ratioY = srcH > 1 ? 1.0f / (float(newHeight) / float(srcH - 1)) : 0.0f;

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

  Image out(newWidth, newHeight, c);
  for (int y = 0; y < newHeight; ++y) {
    uint8_t* row = out.at(0, newHeight - 1 - y);
    const float* src = &newColors[size_t(y) * size_t(newWidth) * size_t(c)];
    for (int i = 0; i < newWidth * c; ++i)
      row[i] = uint8_t(std::lround(std::clamp(src[i], 0.0f, 1.0f) * 255.0f));
  }
  tex = std::move(out);
  texColors.clear();
  texColors.shrink_to_fit();
  newColors.clear();
  newColors.shrink_to_fit();
}

void TextureScale::BilinearScale(ThreadData data) {
  const int c = channels_;
  // The neighbour is clamped at the edge: with a one-pixel side its weight is 0 anyway.
  const int lastX = w - 1, lastY = h_ - 1;
  auto src = [c](int x, int y) { return &texColors[(size_t(y) * size_t(w) + size_t(x)) * size_t(c)]; };
  for (int y = data.start; y < data.end; ++y) {
    const float fy = float(y) * ratioY;
    const int yFloor = std::min(int(std::floor(fy)), lastY);
    const int yNext = std::min(yFloor + 1, lastY);
    const float yLerp = fy - float(yFloor);
    float* out = &newColors[size_t(y) * size_t(w2) * size_t(c)];
    for (int x = 0; x < w2; ++x) {
      const float fx = float(x) * ratioX;
      const int xFloor = std::min(int(std::floor(fx)), lastX);
      const int xNext = std::min(xFloor + 1, lastX);
      const float xLerp = fx - float(xFloor);
      const float* a = src(xFloor, yFloor);
      const float* b = src(xNext, yFloor);
      const float* d = src(xFloor, yNext);
      const float* e = src(xNext, yNext);
      for (int k = 0; k < c; ++k) {
        const float top = a[k] + (b[k] - a[k]) * xLerp;
        const float bottom = d[k] + (e[k] - d[k]) * xLerp;
        out[size_t(x) * size_t(c) + size_t(k)] = top + (bottom - top) * yLerp;
      }
    }
  }
  std::lock_guard<std::mutex> lock(mutex);
  ++finishCount;
}

}  // namespace cw
