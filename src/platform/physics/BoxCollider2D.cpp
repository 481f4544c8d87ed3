/*
 * Turns size and offset into four corners for the sink, and asks for a rebuild when the size
 * changes.
 */
#include "platform/physics/BoxCollider2D.h"

namespace cw {

void BoxCollider2D::SetSize(Vector2 s) {
  if (s == size_) return;
  size_ = s;
  Invalidate();
}

void BoxCollider2D::BuildShapes(ShapeSink& sink) const {
  // A negative size gives the same box: -2 becomes half-width 1.
  const Vector2 h{std::fabs(size_.x) * 0.5f, std::fabs(size_.y) * 0.5f};
  const Vector2 c = offset();
  const Vector2 corners[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
  sink.Polygon(corners, 4);
}

}  // namespace cw
