#pragma once
// The picture of a part kind on its tools button: the part's own sprite shape and colour.
#include "build/BuildObjectType.h"
#include "platform/render/SpriteShape.h"
#include "platform/ui/Graphic.h"

namespace cw {

class PartIcon : public Graphic {
 public:
  SpriteShape shape = SpriteShape::RoundedBox;
  /// Width over height of the drawn part; it is fitted inside the rectangle.
  float aspect = 1;

  PartIcon() { raycastTarget = false; }
  /// Shape, colour and proportions of the kind as its template paints it.
  void SetKind(BuildObjectType type);
  void Draw(const GraphicDraw& d) override;
};

}  // namespace cw
