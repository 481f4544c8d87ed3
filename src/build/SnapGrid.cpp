/*
 * Draws vertical and horizontal lines across the whole view in frames where a manipulation has
 * snapped. Render picks a spacing that stays readable at the current zoom, and DrawKey gathers the
 * values that the picture depends on.
 */
#include "build/SnapGrid.h"

#include <cmath>

#include "build/Snapping.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"

namespace cw {

void SnapGrid::Render(const Camera& cam) {
  if (!Snapping::usedNow()) return;
  const float ppu = cam.pixelsPerUnit();
  if (ppu <= 0) return;
  float step = Snapping::grid;
  // At 20 pixels per unit the 0.25 grid would be 5 pixels apart, so whole units are drawn; at 5
  // pixels per unit even those are too close and nothing is drawn.
  if (step * ppu < minSpacing) step = 1;
  if (step * ppu < minSpacing) return;
  const float w = float(cam.pixelWidth()), h = float(cam.pixelHeight());
  const Vector3 lo = cam.ScreenToWorldPoint({0, 0, 0});
  const Vector3 hi = cam.ScreenToWorldPoint({w, h, 0});
  // Starting on a multiple of step ties the lines to the world, not to the view's edge: -1.1
  // starts at -1.25.
  const float x0 = std::floor(std::min(lo.x, hi.x) / step) * step, x1 = std::max(lo.x, hi.x);
  const float y0 = std::floor(std::min(lo.y, hi.y) / step) * step, y1 = std::max(lo.y, hi.y);
  for (float x = x0; x <= x1; x += step) {
    const float sx = cam.WorldToScreenPoint({x, 0, 0}).x;
    // Whole units a little stronger, so the grid reads at a glance.
    const bool whole = std::fabs(x - std::round(x)) < 1e-3f;
    Graphics::Line({sx, 0}, {sx, h}, 1, whole ? color.WithAlpha(color.a * 2.5f) : color);
  }
  for (float y = y0; y <= y1; y += step) {
    const float sy = cam.WorldToScreenPoint({0, y, 0}).y;
    const bool whole = std::fabs(y - std::round(y)) < 1e-3f;
    Graphics::Line({0, sy}, {w, sy}, 1, whole ? color.WithAlpha(color.a * 2.5f) : color);
  }
}

bool SnapGrid::DrawKey(const Camera& cam, PictureKey* key) const {
  key->Add(Snapping::usedNow());
  if (!Snapping::usedNow()) return true;
  key->Add(Snapping::grid);
  key->Add(minSpacing);
  key->Add(color);
  key->Add(cam.pixelsPerUnit());
  // The origin's screen position changes as the camera pans, so it covers the camera's position.
  key->Add(cam.WorldToScreenPoint({0, 0, 0}));
  key->Add(cam.pixelWidth());
  key->Add(cam.pixelHeight());
  return key->ok;
}

}  // namespace cw
