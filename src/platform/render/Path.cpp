/*
 * Builds closed contours by appending points to one list, while ends_ records where each contour
 * stops. Curves become straight chords, more of them the larger the radius is once drawn. A
 * rounded rectangle is laid out around the origin first, then reversed if asked, and only then
 * turned and moved into place.
 */
#include "platform/render/Path.h"

#include <cmath>

namespace cw {

int Path::SegmentsFor(float r) {
  // Written as a negation so that NaN also ends here.
  if (!(r > 0.5f)) return 8;
  // For r = 10 the step is acos(0.985), about 0.173 radians, which gives 37 segments.
  const float step = std::acos(std::max(-1.0f, 1.0f - 0.15f / r));
  return int(Mathf::Clamp(std::ceil(2 * kPi / step), 12, 256));
}

void Path::Arc(Vector2 c, float rx, float ry, float a0, float a1, int segments) {
  segments = std::max(1, segments);
  // Both ends get a point, so an arc has segments + 1 of them.
  for (int i = 0; i <= segments; ++i) {
    const float a = (a0 + (a1 - a0) * float(i) / float(segments)) * kDeg2Rad;
    Add({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

void Path::Ellipse(Vector2 c, float rx, float ry, bool ccw) {
  const int n = SegmentsFor(std::max(rx, ry) * detail_);
  Begin();
  // Stops one step short of the full turn, as the contour closes itself.
  for (int i = 0; i < n; ++i) {
    float a = 2 * kPi * float(i) / float(n);
    if (!ccw) a = -a;
    Add({c.x + std::cos(a) * rx, c.y + std::sin(a) * ry});
  }
}

void Path::Circle(Vector2 c, float r, bool ccw) { Ellipse(c, r, r, ccw); }

void Path::RoundedRect(Vector2 c, Vector2 size, float radius, float rotation, bool ccw) {
  const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
  radius = Mathf::Clamp(radius, 0, std::min(hw, hh));
  const size_t from = pts_.size();
  Begin();
  if (radius < 0.05f) {
    Add({hw, -hh});
    Add({hw, hh});
    Add({-hw, hh});
    Add({-hw, -hh});
  } else {
    const int seg = std::max(2, SegmentsFor(radius * detail_) / 4);
    Arc({hw - radius, -hh + radius}, radius, radius, -90, 0, seg);
    Arc({hw - radius, hh - radius}, radius, radius, 0, 90, seg);
    Arc({-hw + radius, hh - radius}, radius, radius, 90, 180, seg);
    Arc({-hw + radius, -hh + radius}, radius, radius, 180, 270, seg);
  }
  // Points before from belong to earlier contours and keep their order; ends_ stays valid because
  // the count is unchanged.
  if (!ccw) std::reverse(pts_.begin() + long(from), pts_.end());
  TransformFrom(from, {1, 1}, rotation, c);
}

void Path::Polygon(const std::vector<Vector2>& p, bool reverse) {
  Begin();
  if (reverse)
    for (size_t i = p.size(); i-- > 0;) Add(p[i]);
  else
    for (Vector2 v : p) Add(v);
}

void Path::TransformFrom(size_t from, Vector2 scale, float rotation, Vector2 translate) {
  const float a = rotation * kDeg2Rad;
  const float cs = std::cos(a), sn = std::sin(a);
  for (size_t i = from; i < pts_.size(); ++i) {
    const Vector2 p{pts_[i].x * scale.x, pts_[i].y * scale.y};
    pts_[i] = {translate.x + p.x * cs - p.y * sn, translate.y + p.x * sn + p.y * cs};
  }
}

}  // namespace cw
