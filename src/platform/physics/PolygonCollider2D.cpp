#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

namespace cw {

namespace {

constexpr int kMaxPiece = b2_maxPolygonVertices;
constexpr float kEps = 1e-9f;

float Cross(Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vector2 u = p[i], v = p[(i + 1) % p.size()];
    a += u.x * v.y - v.x * u.y;
  }
  return a * 0.5f;
}

// Anticlockwise polygon given by indices into `pts`: convex when no turn goes clockwise.
bool Convex(const std::vector<Vector2>& pts, const std::vector<int>& poly) {
  const size_t n = poly.size();
  for (size_t i = 0; i < n; ++i)
    if (Cross(pts[poly[i]], pts[poly[(i + 1) % n]], pts[poly[(i + 2) % n]]) < -kEps) return false;
  return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(a, b, p) >= -kEps && Cross(b, c, p) >= -kEps && Cross(c, a, p) >= -kEps;
}

std::vector<Vector2> Hull(std::vector<Vector2> p) {
  std::sort(p.begin(), p.end(), [](Vector2 a, Vector2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  p.erase(std::unique(p.begin(), p.end()), p.end());
  if (p.size() < 3) return p;
  std::vector<Vector2> h(2 * p.size());
  size_t k = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  for (size_t i = p.size() - 1, lower = k + 1; i-- > 0;) {
    while (k >= lower && Cross(h[k - 2], h[k - 1], p[i]) <= 0) --k;
    h[k++] = p[i];
  }
  h.resize(k - 1);
  return h;
}

// Proper crossing of segments ab and cd (shared end points do not count).
bool Cross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
  const float d1 = Cross(a, b, c), d2 = Cross(a, b, d), d3 = Cross(c, d, a), d4 = Cross(c, d, b);
  return ((d1 > kEps && d2 < -kEps) || (d1 < -kEps && d2 > kEps)) && ((d3 > kEps && d4 < -kEps) || (d3 < -kEps && d4 > kEps));
}

bool SelfIntersects(const std::vector<Vector2>& p) {
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
      if (Cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return true;
    }
  return false;
}

// A convex outline of any length, cut into fans of at most 8 points.
void SplitConvex(const std::vector<Vector2>& c, std::vector<std::vector<Vector2>>& out) {
  if (c.size() < 3) return;
  if (static_cast<int>(c.size()) <= kMaxPiece) {
    out.push_back(c);
    return;
  }
  for (size_t start = 1; start + 1 < c.size(); start += kMaxPiece - 2) {
    std::vector<Vector2> piece{c[0]};
    for (size_t i = start; i < c.size() && piece.size() < static_cast<size_t>(kMaxPiece); ++i) piece.push_back(c[i]);
    if (piece.size() >= 3) out.push_back(std::move(piece));
  }
}

}  // namespace

void PolygonCollider2D::SetPoints(std::vector<Vector2> pts) {
  if (pts == points_) return;
  points_ = std::move(pts);
  Invalidate();
}

std::vector<std::vector<Vector2>> PolygonCollider2D::Decompose(const std::vector<Vector2>& outline) {
  std::vector<std::vector<Vector2>> out;
  // Drop repeated points (also the closing repeat of the first).
  std::vector<Vector2> pts;
  for (Vector2 p : outline)
    if (pts.empty() || Vector2::Distance(p, pts.back()) > 1e-6f) pts.push_back(p);
  while (pts.size() > 1 && Vector2::Distance(pts.front(), pts.back()) <= 1e-6f) pts.pop_back();
  if (pts.size() < 3) return out;
  if (SelfIntersects(pts)) {
    // Not a simple outline: its hull is the best shape left.
    SplitConvex(Hull(pts), out);
    return out;
  }
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());

  std::vector<int> all(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) all[i] = static_cast<int>(i);
  if (Convex(pts, all)) {
    SplitConvex(pts, out);
    return out;
  }

  // Ear clipping into triangles.
  std::vector<std::vector<int>> polys;
  std::vector<int> ring = all;
  while (ring.size() > 3) {
    bool clipped = false;
    const size_t n = ring.size();
    for (size_t i = 0; i < n && !clipped; ++i) {
      const int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
      if (Cross(pts[a], pts[b], pts[c]) <= kEps) continue;  // reflex or flat corner
      bool empty = true;
      for (int v : ring)
        if (v != a && v != b && v != c && InTriangle(pts[v], pts[a], pts[b], pts[c])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      polys.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<long>(i));
      clipped = true;
    }
    if (!clipped) {
      // Only degenerate outlines get here (points doubling back on a line): fall back to the hull.
      out.clear();
      SplitConvex(Hull(pts), out);
      return out;
    }
  }
  if (Cross(pts[ring[0]], pts[ring[1]], pts[ring[2]]) > kEps) polys.push_back(ring);

  // Merge neighbours across shared edges while the result stays convex and small enough.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < polys.size() && !merged; ++i) {
      for (size_t j = i + 1; j < polys.size() && !merged; ++j) {
        const auto& p = polys[i];
        const auto& q = polys[j];
        if (p.size() + q.size() - 2 > static_cast<size_t>(kMaxPiece)) continue;
        for (size_t e = 0; e < p.size() && !merged; ++e) {
          const int u = p[e], v = p[(e + 1) % p.size()];
          // q runs the shared edge the other way: v -> u.
          auto it = std::find(q.begin(), q.end(), v);
          if (it == q.end()) continue;
          const size_t k = static_cast<size_t>(it - q.begin());
          if (q[(k + 1) % q.size()] != u) continue;
          std::vector<int> m;
          for (size_t s = 0; s <= e; ++s) m.push_back(p[s]);       // ... u
          for (size_t s = 2; s < q.size(); ++s) m.push_back(q[(k + s) % q.size()]);  // after u in q, up to before v
          for (size_t s = e + 1; s < p.size(); ++s) m.push_back(p[s]);  // v ...
          if (!Convex(pts, m)) continue;
          polys[i] = std::move(m);
          polys.erase(polys.begin() + static_cast<long>(j));
          merged = true;
        }
      }
    }
  }
  for (const auto& poly : polys) {
    std::vector<Vector2> piece;
    for (int i : poly) piece.push_back(pts[i]);
    out.push_back(std::move(piece));
  }
  return out;
}

void PolygonCollider2D::BuildShapes(ShapeSink& sink) const {
  std::vector<Vector2> local;
  local.reserve(points_.size());
  for (Vector2 p : points_) local.push_back(p + offset());
  for (const auto& piece : Decompose(local)) sink.Polygon(piece.data(), static_cast<int>(piece.size()));
}

}  // namespace cw
