/*
 * Draws a flat shape, held either as one outline or as a list of triangles, by projecting its
 * local points through the transform and camera and filling them as one path. An empty triangle
 * list selects the outline form, so both setters clear it. DrawKey repeats the same projection to
 * build a cache key, so anything new that changes what Render paints must go into the key too.
 */
#include "platform/render/MeshRenderer.h"

#include <cstring>

#include "platform/engine/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/Path.h"

namespace cw {

void MeshRenderer::SetPolygon(std::vector<Vector2> points) {
  points_ = std::move(points);
  tris_.clear();
}

void MeshRenderer::SetMesh(std::vector<Vector2> vertices, const std::vector<int>& triangles) {
  points_ = std::move(vertices);
  tris_.clear();
  const int n = int(points_.size());
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // One winding for all, so shared edges add up instead of cancelling.
    const Vector2 pa = points_[size_t(a)], pb = points_[size_t(b)], pc = points_[size_t(c)];
    // Twice the signed area: (0,0), (0,1), (1,0) gives -1, so b and c swap.
    if ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x) < 0) std::swap(b, c);
    tris_.insert(tris_.end(), {a, b, c});
  }
}

void MeshRenderer::Render(const Camera& cam) {
  // A nearly clear fill skips the edge line too.
  if (points_.size() < 3 || color.a <= 0.002f) return;
  const Transform* t = transform();
  screen_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) screen_[i] = cam.WorldToScreenPoint(t->TransformPoint(points_[i]));
  // Shared by all instances to reuse its storage, hence the Clear before each use.
  static Path path;
  path.Clear();
  if (tris_.empty()) {
    path.Polygon(screen_);
  } else {
    for (size_t i = 0; i + 2 < tris_.size(); i += 3) {
      path.Begin();
      for (int k = 0; k < 3; ++k) path.Add(screen_[size_t(tris_[i + k])]);
    }
  }
  Graphics::FillPath(path, color);
  if (edgeColor.a > 0.002f && tris_.empty()) Graphics::StrokePolygon(screen_, edgeWidth, edgeColor, true);
}

bool MeshRenderer::DrawKey(const Camera& cam, PictureKey* key) const {
  key->Add(color);
  key->Add(edgeColor);
  key->Add(edgeWidth);
  key->Add(int(points_.size()));
  key->Add(int(tris_.size()));
  // The points on screen, folded: two 64-bit sums of their bits.
  const Transform* t = transform();
  uint64_t h1 = 1469598103934665603ull, h2 = 0;
  auto fold = [&](float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    h1 = (h1 ^ u) * 1099511628211ull;
    h2 = h2 * 31 + u;
  };
  for (const Vector2& p : points_) {
    const Vector3 s = cam.WorldToScreenPoint(t->TransformPoint(p));
    fold(s.x);
    fold(s.y);
  }
  for (int i : tris_) fold(float(i));
  // Sums in place of the points keep this at 15 words for a mesh of any size, as a key holds only
  // 64.
  key->Add(uint32_t(h1));
  key->Add(uint32_t(h1 >> 32));
  key->Add(uint32_t(h2));
  key->Add(uint32_t(h2 >> 32));
  return key->ok;
}

}  // namespace cw
