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
inline int To255(float v) { return int(Mathf::Clamp01(v) * 255.0f + 0.5f); }
}  // namespace

// Signed area accumulation: each edge adds, per row, how much of each cell lies to its right;
// a running sum along the row then gives the exact coverage of every pixel.
void Rasterizer::AddLine(Vector2 p0, Vector2 p1) {
  if (p0.y == p1.y) return;
  float dir = 1;
  if (p0.y > p1.y) {
    std::swap(p0, p1);
    dir = -1;
  }
  const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
  float x = p0.x;
  if (p0.y < 0) x -= p0.y * dxdy;
  const int yStart = int(std::max(0.0f, std::floor(p0.y)));
  const int yEnd = int(std::min(float(h_), std::ceil(p1.y)));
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
  acc_.assign(size_t(stride_) * h_, 0.0f);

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

  int r = To255(paint.c0.r), g = To255(paint.c0.g), b = To255(paint.c0.b);
  const float alpha = Mathf::Clamp01(paint.c0.a);
  Vector2 gd;
  float gdx = 0;
  if (paint.gradient) {
    const Vector2 axis = paint.p1 - paint.p0;
    const float len2 = std::max(1e-6f, axis.sqrMagnitude());
    gd = axis / len2;
    gdx = gd.x;
  }
  for (int y = 0; y < h_; ++y) {
    const float* row = acc_.data() + size_t(y) * stride_;
    uint32_t* out = t.pixels + size_t(by0 + y) * t.pitch + bx0;
    float sum = 0;
    float gt = 0;
    if (paint.gradient) gt = (float(bx0) + 0.5f - paint.p0.x) * gd.x + (float(by0 + y) + 0.5f - paint.p0.y) * gd.y;
    for (int x = 0; x < w_; ++x, gt += gdx) {
      sum += row[x];
      float cov = std::fabs(sum);
      if (cov < 0.002f) continue;
      if (cov > 1) cov = 1;
      float a = cov * alpha;
      if (paint.gradient) {
        const float k = Mathf::Clamp01(gt);
        r = To255(paint.c0.r + (paint.c1.r - paint.c0.r) * k);
        g = To255(paint.c0.g + (paint.c1.g - paint.c0.g) * k);
        b = To255(paint.c0.b + (paint.c1.b - paint.c0.b) * k);
        a = cov * Mathf::Clamp01(paint.c0.a + (paint.c1.a - paint.c0.a) * k);
      }
      const int a256 = int(a * 256.0f + 0.5f);
      if (a256 <= 0) continue;
      out[x] = a256 >= 256 ? (0xff000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b))
                           : Blend(out[x], r, g, b, a256);
    }
  }
}

}  // namespace cw
