#include "platform/render/MeshRenderer.h"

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
    if ((pb.x - pa.x) * (pc.y - pa.y) - (pb.y - pa.y) * (pc.x - pa.x) < 0) std::swap(b, c);
    tris_.insert(tris_.end(), {a, b, c});
  }
}

void MeshRenderer::Render(const Camera& cam) {
  if (points_.size() < 3 || color.a <= 0.002f) return;
  const Transform* t = transform();
  screen_.resize(points_.size());
  for (size_t i = 0; i < points_.size(); ++i) screen_[i] = cam.WorldToScreenPoint(t->TransformPoint(points_[i]));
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

}  // namespace cw
