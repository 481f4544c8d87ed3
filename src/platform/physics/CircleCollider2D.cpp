/*
 * Hands the sink one circle, ignoring the radius's sign; a changed radius triggers a rebuild.
 */
#include "platform/physics/CircleCollider2D.h"

namespace cw {

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  Invalidate();
}

void CircleCollider2D::BuildShapes(ShapeSink& sink) const { sink.Circle(offset(), std::fabs(radius_)); }

}  // namespace cw
