#pragma once
// A filled rectangle, rounded rectangle, circle or picture, with an optional border, soft shadow
// and vertical gradient.
#include <memory>

#include "platform/ui/Graphic.h"

namespace cw {

class Image;

enum class ImageShape { Plain, Rounded, Circle, Texture };

class UIImage : public Graphic {
 public:
  ImageShape shape = ImageShape::Plain;
  /// Corner radius of a Rounded shape, canvas units (at most half the shorter side).
  float cornerRadius = 12;
  /// The picture of a Texture shape; nothing is drawn without one.
  std::shared_ptr<const Image> texture;
  /// Fits the picture inside the rectangle instead of stretching it.
  bool preserveAspect = false;

  /// Border drawn inside the edge, canvas units; 0 draws none.
  float outlineWidth = 0;
  Color outlineColor = Color::black();
  /// Shadow under the shape, offset in canvas units; a clear colour draws none.
  Color shadowColor = Color::clear();
  Vector2 shadowOffset{0, -4};
  /// How far the shadow's edge fades out, canvas units.
  float shadowSoftness = 0;
  /// When set, `color` is the bottom of a vertical gradient and `gradientTop` its top.
  bool gradient = false;
  Color gradientTop = Color::white();

  void Draw(const GraphicDraw& d) override;
  bool HitTest(Vector2 local, const Rect& rect) const override;
};

}  // namespace cw
