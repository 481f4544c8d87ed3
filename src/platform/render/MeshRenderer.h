#pragma once
// A flat polygon piece (shattered glass): outline points in local space, one material colour.
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"

namespace cw {

class MeshRenderer : public Renderer {
 public:
  /// The material colour, alpha included.
  Color color = Color::white();
  /// Colour of a thin line along the outline; clear draws none.
  Color edgeColor = Color::clear();
  /// Outline width in pixels.
  float edgeWidth = 1.0f;

  /// A simple polygon (either winding) in local space; fewer than 3 points draws nothing.
  void SetPolygon(std::vector<Vector2> points);
  /// Triangles over `vertices`, three indices each; indices out of range are dropped.
  void SetMesh(std::vector<Vector2> vertices, const std::vector<int>& triangles);
  const std::vector<Vector2>& points() const { return points_; }
  int triangleCount() const { return int(tris_.size() / 3); }

  void Render(const Camera& cam) override;
  bool DrawKey(const Camera& cam, PictureKey* key) const override;

 private:
  std::vector<Vector2> points_;
  std::vector<int> tris_;  // empty: points_ is one outline
  std::vector<Vector2> screen_;
};

}  // namespace cw
