#pragma once
// The picture of a part kind on its tools button: the part's own sprite shape and colour.
#include "build/BuildObjectType.h"
#include "platform/render/SpriteShape.h"
#include "platform/ui/Graphic.h"

namespace cw {

class PartIcon : public Graphic {
 public:
  SpriteShape shape = SpriteShape::RoundedBox;
  /// Width over height of the part's sprite.
  float aspect = 1;
  /// Where across the sprite's width (-0.5 left edge, 0.5 right edge) the drawing lies: that
  /// part is fitted and centred in the rectangle (a jet at rest leaves its flame's room empty).
  float drawnFrom = -0.5f, drawnTo = 0.5f;

  PartIcon() { raycastTarget = false; }
  /// Shape, colour and proportions of the kind as its template paints it.
  void SetKind(BuildObjectType type);
  void Draw(const GraphicDraw& d) override;
};

}  // namespace cw
