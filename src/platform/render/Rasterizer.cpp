#include "platform/render/Rasterizer.h"

#include <cmath>

namespace cw {

namespace {
inline uint32_t Blend(uint32_t dst, int r, int g, int b, int a256) {
  const int dr = (dst >> 16) & 0xff, dg = (dst >> 8) & 0xff, db = dst & 0xff;
  const int nr = dr + (((r - dr) * a256) >> 8);
  const int ng = dg + (((g - dg) * a256) >> 8);
  const int nb = db + (((b - db) * a256) >> 8);
  return 0xff000000u | (uint32_t(nr) << 16) | (uint32_t(ng) << 8) | uint32_t(nb);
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
    rowMin_[size_t(y)] = std::min(rowMin_[size_t(y)], x0i);
    rowMax_[size_t(y)] = std::max(rowMax_[size_t(y)], std::min(x1i + 1, stride_ - 1));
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
  // The buffer is all zeros between fills: each row is cleared over the span it used.
  const size_t need = size_t(stride_) * size_t(h_);
  if (acc_.size() < need) acc_.assign(need, 0.0f);
  rowMin_.assign(size_t(h_), stride_);
  rowMax_.assign(size_t(h_), -1);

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
  // Top-lit gradients run straight down the screen: one colour per row then.
  const bool perPixel = paint.gradient && std::fabs(gd.x) > 1e-7f;
  for (int y = 0; y < h_; ++y) {
    const int xs = rowMin_[size_t(y)], xe = rowMax_[size_t(y)];
    if (xe < xs) continue;
    float* row = acc_.data() + size_t(y) * stride_;
    uint32_t* out = t.pixels + size_t(by0 + y) * t.pitch + bx0;
    const int xEnd = std::min(w_, xe + 1);
    double gt = 0;
    if (paint.gradient)
      gt = (double(bx0 + xs) + 0.5 - paint.p0.x) * gd.x + (double(by0 + y) + 0.5 - paint.p0.y) * gd.y;
    auto colourAt = [&](double tt, int* r, int* g, int* b, int* a) {
      const int k = tt <= 0 ? 0 : tt >= 1 ? 65536 : int(tt * 65536);
      *r = (f0.r + int((int64_t(fd.r) * k) >> 16)) >> 16;
      *g = (f0.g + int((int64_t(fd.g) * k) >> 16)) >> 16;
      *b = (f0.b + int((int64_t(fd.b) * k) >> 16)) >> 16;
      *a = (f0.a + int((int64_t(fd.a) * k) >> 16)) >> 16;
    };
    int r, g, b, a;
    colourAt(paint.gradient ? gt : 0, &r, &g, &b, &a);
    uint32_t solid = 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
    float sum = 0;
    for (int x = xs; x < xEnd; ++x) {
      sum += row[x];
      float cov = std::fabs(sum);
      if (cov < 0.002f) {
        // Nothing changes until the next edge contribution: skip the empty run.
        while (x + 1 < xEnd && row[x + 1] == 0) ++x;
        continue;
      }
      if (cov > 1) cov = 1;
      const int cov8 = int(cov * 256.0f + 0.5f);
      if (perPixel) {
        colourAt(gt + gd.x * double(x - xs), &r, &g, &b, &a);
        solid = 0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
      }
      const int a256 = (a * cov8) >> 8;
      if (a256 >= 256) {
        out[x] = solid;
        if (!perPixel)
          while (x + 1 < xEnd && row[x + 1] == 0) out[++x] = solid;
      } else if (a256 > 0) {
        out[x] = Blend(out[x], r, g, b, a256);
      }
    }
    std::fill(row + xs, row + std::min(stride_, xe + 1), 0.0f);
  }
}

}  // namespace cw
