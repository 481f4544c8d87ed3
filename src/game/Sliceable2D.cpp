/*
 * Returns the corners of an object's collider with the collider's offset added; a polygon collider
 * takes precedence over a box.
 */
#include "game/Sliceable2D.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace cw {

std::vector<Vector2> Sliceable2D::Outline() const {
  if (auto* poly = GetComponent<PolygonCollider2D>()) {
    std::vector<Vector2> pts = poly->points();
    for (Vector2& p : pts) p += poly->offset();
    return pts;
  }
  if (auto* box = GetComponent<BoxCollider2D>()) {
    const Vector2 h = box->size() * 0.5f, o = box->offset();
    // Corners run counter-clockwise from the lower left.
    return {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}};
  }
  return {};
}

}  // namespace cw
