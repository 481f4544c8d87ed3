#pragma once
// An overlay that swallows every press except inside its openings: drawn as a dimmed screen with
// a lit hole round each opening. The openings follow their controls as they move.
#include <string>
#include <vector>

#include "platform/engine/Object.h"
#include "platform/ui/Graphic.h"

namespace cw {

class RectTransform;

class TouchMask : public Graphic {
 public:
  /// The controls (or areas) left free; a press inside one goes on to what lies below.
  std::vector<Ref<RectTransform>> openings;
  /// Controls made after the scene was built (the part buttons), found by name once they exist.
  std::vector<std::string> openingNames;
  /// Canvas units the opening reaches beyond its control.
  float padding = 10;
  /// Draws the dimmer and the lit rims; a mask that only blocks draws nothing.
  bool drawn = true;
  Color rimColor = Color::Hex(0xffd75e, 0.95f);

  void Draw(const GraphicDraw& d) override;
  bool HitTest(Vector2 local, const Rect& rect) const override;

  /// The screen rectangles of the openings, padding included (pixels).
  std::vector<Rect> OpeningRects() const;
  /// A press at this screen point is let through.
  bool IsOpenAt(Vector2 screenPoint) const;

 private:
  /// Turns the names into openings once their controls exist.
  void Resolve() const;
  mutable std::vector<Ref<RectTransform>> named_;
};

}  // namespace cw
