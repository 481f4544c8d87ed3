#include "platform/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

namespace cw {

namespace {
// dst + (src - dst) * a / 256 per channel, floored: red and blue share one multiply, green
// takes another. The same bits as the per-channel form, and the loops over runs vectorize.
inline uint32_t Blend(uint32_t dst, uint32_t srcRB, uint32_t srcG, uint32_t a256) {
  const uint32_t ia = 256 - a256;
  const uint32_t rb = (((dst & 0xff00ffu) * ia + srcRB) >> 8) & 0xff00ffu;
  const uint32_t g = (((dst & 0x00ff00u) * ia + srcG) >> 8) & 0x00ff00u;
  return 0xff000000u | rb | g;
}

// The same over a premultiplied picture: alpha is a channel like the others, its source 255.
inline uint32_t BlendPremultiplied(uint32_t dst, uint32_t srcRB, uint32_t srcAG, uint32_t a256) {
  const uint32_t ia = 256 - a256;
  const uint32_t rb = (((dst & 0xff00ffu) * ia + srcRB) >> 8) & 0xff00ffu;
  const uint32_t ag = (((dst >> 8) & 0xff00ffu) * ia + srcAG) & 0xff00ff00u;
  return ag | rb;
}

// A run of pixels under one coverage: filled outright or blended at once.
inline void Run(uint32_t* out, int n, uint32_t solid, uint32_t a256, bool premultiplied) {
  if (n <= 0 || a256 == 0) return;
  if (a256 >= 256) {
    std::fill_n(out, n, solid);
    return;
  }
  const uint32_t srcRB = (solid & 0xff00ffu) * a256;
  if (premultiplied) {
    const uint32_t srcAG = ((solid >> 8) & 0xff00ffu) * a256;
    for (int i = 0; i < n; ++i) out[i] = BlendPremultiplied(out[i], srcRB, srcAG, a256);
    return;
  }
  const uint32_t srcG = (solid & 0x00ff00u) * a256;
  for (int i = 0; i < n; ++i) out[i] = Blend(out[i], srcRB, srcG, a256);
}
}  // namespace

// Signed area accumulation: each edge adds, per row, how much of each cell lies to its right;
// a running sum along the row then gives the exact coverage of every pixel.
void Rasterizer::AddLine(Vector2 p0, Vector2 p1) {
  // Flat edges add nothing; skipping near-flat ones also keeps dx/dy finite.
  if (!(std::fabs(p1.y - p0.y) > 1e-6f)) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  if (p0.y < 0) x -= p0.y * dxdy;
  const int yStart = int(Mathf::Clamp(std::floor(p0.y), 0, float(h_)));
  const int yEnd = int(Mathf::Clamp(std::ceil(p1.y), 0, float(h_)));
  const float W = float(w_);
  for (int y = yStart; y < yEnd; ++y) {
    float* row = acc_.data() + size_t(y) * stride_;
    const float dy = std::min(float(y + 1), p1.y) - std::max(float(y), p0.y);
    const float xnext = x + dxdy * dy;
    const float d = dy * dir;
    // Rounding may step a hair outside the box.
    float x0 = Mathf::Clamp(x, 0, W), x1 = Mathf::Clamp(xnext, 0, W);
    if (x0 > x1) std::swap(x0, x1);
    const float x0floor = std::floor(x0);
    const int x0i = int(x0floor);
    const float x1ceil = std::ceil(x1);
    const int x1i = int(x1ceil);
    touched_.push_back({y, x0i, std::min(std::max(x1i, x0i + 1), stride_ - 1)});
    if (x1i <= x0i + 1) {
      const float xmf = 0.5f * (x0 + x1) - x0floor;
      row[x0i] += d - d * xmf;
      row[x0i + 1] += d * xmf;
    } else {
      const float s = 1.0f / (x1 - x0);
      const float x0f = x0 - x0floor;
      const float a0 = 0.5f * s * (1 - x0f) * (1 - x0f);
      const float x1f = x1 - x1ceil + 1;
      const float am = 0.5f * s * x1f * x1f;
      row[x0i] += d * a0;
      if (x1i == x0i + 2) {
        row[x0i + 1] += d * (1 - a0 - am);
      } else {
        const float a1 = s * (1.5f - x0f);
        row[x0i + 1] += d * (a1 - a0);
        for (int xi = x0i + 2; xi < x1i - 1; ++xi) row[xi] += d * s;
        const float a2 = a1 + float(x1i - x0i - 3) * s;
        row[x1i - 1] += d * (1 - a2 - am);
      }
      row[x1i] += d * am;
    }
    x = xnext;
  }
}

// Pieces left or right of the box are pushed onto its side: that keeps the coverage inside exact.
void Rasterizer::AddClippedLine(Vector2 p0, Vector2 p1) {
  const float W = float(w_);
  Vector2 cuts[4];
  int n = 0;
  cuts[n++] = p0;
  auto cross = [&](float xe) {
    if ((p0.x < xe) != (p1.x < xe) && p0.x != p1.x) {
      const float t = (xe - p0.x) / (p1.x - p0.x);
      cuts[n++] = {xe, p0.y + (p1.y - p0.y) * t};
    }
  };
  // Order the cut points along the segment.
  if (p0.x <= p1.x) {
    cross(0);
    cross(W);
  } else {
    cross(W);
    cross(0);
  }
  cuts[n++] = p1;
  for (int i = 0; i + 1 < n; ++i) {
    Vector2 a = cuts[i], b = cuts[i + 1];
    a.x = Mathf::Clamp(a.x, 0, W);
    b.x = Mathf::Clamp(b.x, 0, W);
    AddLine(a, b);
  }
}

void Rasterizer::Fill(const PixelTarget& t, const Vector2* pts, const int* ends, int contours, const Paint& paint) {
  if (!t.pixels || contours <= 0) return;
  const int total = ends[contours - 1];
  if (total < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (int i = 1; i < total; ++i) {
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return;
    minX = std::min(minX, pts[i].x);
    maxX = std::max(maxX, pts[i].x);
    minY = std::min(minY, pts[i].y);
    maxY = std::max(maxY, pts[i].y);
  }
  if (!std::isfinite(minX) || !std::isfinite(minY)) return;
  const int bx0 = std::max(t.clipX0, int(std::floor(std::max(minX, -1e6f))));
  const int by0 = std::max(t.clipY0, int(std::floor(std::max(minY, -1e6f))));
  const int bx1 = std::min(t.clipX1, int(std::ceil(std::min(maxX, 1e6f))));
  const int by1 = std::min(t.clipY1, int(std::ceil(std::min(maxY, 1e6f))));
  if (bx0 >= bx1 || by0 >= by1) return;
  w_ = bx1 - bx0;
  h_ = by1 - by0;
  stride_ = w_ + 2;
  // The buffer is all zeros between fills: each cell an edge touched is cleared after use.
  const size_t need = size_t(stride_) * size_t(h_);
  if (acc_.size() < need) acc_.assign(need, 0.0f);
  touched_.clear();

  const Vector2 origin{float(bx0), float(by0)};
  int start = 0;
  for (int c = 0; c < contours; ++c) {
    const int end = ends[c];
    for (int i = start; i < end; ++i) {
      const int j = (i + 1 < end) ? i + 1 : start;
      AddClippedLine(pts[i] - origin, pts[j] - origin);
    }
    start = end;
  }
  if (touched_.empty()) return;

  // The touched runs by row (a counting sort), then by x within each row.
  rowStart_.assign(size_t(h_) + 1, 0);
  for (const Touch& t : touched_) ++rowStart_[size_t(t.y) + 1];
  for (int y = 0; y < h_; ++y) rowStart_[size_t(y) + 1] += rowStart_[size_t(y)];
  sorted_.resize(touched_.size());
  {
    std::vector<int>& next = rowStart_;
    for (const Touch& t : touched_) sorted_[size_t(next[size_t(t.y)]++)] = t;
    // next[y] now holds the end of row y, which is the start of row y + 1: shift back.
    for (int y = h_; y > 0; --y) next[size_t(y)] = next[size_t(y) - 1];
    next[0] = 0;
  }

  // Colours in 8.16 fixed point; a gradient steps them along each row.
  struct Fixed {
    int r, g, b, a;
  };
  auto fix = [](Color c) {
    return Fixed{int(Mathf::Clamp01(c.r) * 255 * 65536), int(Mathf::Clamp01(c.g) * 255 * 65536),
                 int(Mathf::Clamp01(c.b) * 255 * 65536), int(Mathf::Clamp01(c.a) * 256 * 65536)};
  };
  const Fixed f0 = fix(paint.c0), f1 = paint.gradient ? fix(paint.c1) : f0;
  const Fixed fd{f1.r - f0.r, f1.g - f0.g, f1.b - f0.b, f1.a - f0.a};
  Vector2 gd;
  if (paint.gradient) {
    const Vector2 axis = paint.p1 - paint.p0;
    gd = axis / std::max(1e-6f, axis.sqrMagnitude());
  }
  auto colourAt = [&](double tt, int* a) {
    const int k = tt <= 0 ? 0 : tt >= 1 ? 65536 : int(tt * 65536);
    const int r = (f0.r + int((int64_t(fd.r) * k) >> 16)) >> 16;
    const int g = (f0.g + int((int64_t(fd.g) * k) >> 16)) >> 16;
    const int b = (f0.b + int((int64_t(fd.b) * k) >> 16)) >> 16;
    *a = (f0.a + int((int64_t(fd.a) * k) >> 16)) >> 16;
    return 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  };
  auto cover = [](float sum, int a) {
    float cov = std::fabs(sum);
    if (cov < 0.002f) return 0u;
    if (cov > 1) cov = 1;
    const int cov8 = int(cov * 256.0f + 0.5f);
    return uint32_t(std::max(0, (a * cov8) >> 8));
  };
  // Top-lit gradients run straight down the screen: one colour per row then.
  const bool perPixel = paint.gradient && std::fabs(gd.x) > 1e-7f;
  const bool pm = t.premultiplied;
  for (int y = 0; y < h_; ++y) {
    Touch* first = sorted_.data() + rowStart_[size_t(y)];
    Touch* last = sorted_.data() + rowStart_[size_t(y) + 1];
    if (first == last) continue;
    std::sort(first, last, [](const Touch& a, const Touch& b) { return a.x0 < b.x0; });
    float* row = acc_.data() + size_t(y) * stride_;
    uint32_t* out = t.pixels + size_t(by0 + y) * t.pitch + bx0;
    const double gy = paint.gradient ? (double(by0 + y) + 0.5 - paint.p0.y) * gd.y : 0;
    auto gradAt = [&](int x) { return (double(bx0 + x) + 0.5 - paint.p0.x) * gd.x + gy; };
    int a = 0;
    uint32_t solid = colourAt(paint.gradient ? gradAt(first->x0) : 0, &a);
    float sum = 0;
    int x = first->x0;
    for (Touch* tc = first; tc != last;) {
      // Merge the runs that overlap or meet into one stretch of edge cells.
      const int e0 = tc->x0;
      int e1 = tc->x1;
      for (++tc; tc != last && tc->x0 <= e1 + 1; ++tc) e1 = std::max(e1, tc->x1);
      // Between edges the coverage holds: a whole run at once.
      if (e0 > x) {
        const int runEnd = std::min(e0, w_);
        if (perPixel) {
          const uint32_t base = cover(sum, 256);
          if (base > 0)
            for (int px = x; px < runEnd; ++px) {
              const uint32_t c = colourAt(gradAt(px), &a);
              Run(out + px, 1, c, uint32_t((a * int(base)) >> 8), pm);
            }
        } else {
          Run(out + x, runEnd - x, solid, cover(sum, a), pm);
        }
      }
      const int cellEnd = std::min(e1 + 1, w_);
      for (int px = e0; px < cellEnd; ++px) {
        sum += row[px];
        if (perPixel) solid = colourAt(gradAt(px), &a);
        Run(out + px, 1, solid, cover(sum, a), pm);
      }
      std::fill(row + e0, row + e1 + 1, 0.0f);
      x = e1 + 1;
    }
  }
}

}  // namespace cw
