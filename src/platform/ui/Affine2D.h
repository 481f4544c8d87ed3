#pragma once
// A 2D affine map (rotation, scale, translation): from a control's local space to screen pixels.
#include <cmath>

#include "platform/engine/Math.h"

namespace cw {

struct Affine2D {
  // x' = a x + c y + tx, y' = b x + d y + ty
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  /// A direction or offset: no translation.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// This map after `o`.
  Affine2D operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  /// False (and `out` untouched) when the map flattens space (a zero scale).
  bool Invert(Affine2D* out) const {
    const float det = a * d - b * c;
    if (!(std::fabs(det) > 1e-12f)) return false;
    const float k = 1.0f / det;
    *out = {d * k, -b * k, -c * k, a * k, (c * ty - d * tx) * k, (b * tx - a * ty) * k};
    return true;
  }
  /// Pixels per local unit along the local x and y axes.
  Vector2 axisScale() const { return {std::sqrt(a * a + b * b), std::sqrt(c * c + d * d)}; }
  /// Rotation of the local x axis, degrees anticlockwise.
  float rotation() const { return std::atan2(b, a) * kRad2Deg; }

  /// Translate, then rotate (degrees), then scale: T * R * S.
  static Affine2D TRS(Vector2 t, float deg, Vector2 s) {
    const float cs = std::cos(deg * kDeg2Rad), sn = std::sin(deg * kDeg2Rad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
};

}  // namespace cw
