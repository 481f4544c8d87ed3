#pragma once
// A procedural sprite: shape, colour, drawn size in world units, sorting order.
#include "platform/engine/Math.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpritePainter.h"
#include "platform/render/SpriteShape.h"

namespace cw {

class SpriteRenderer : public Renderer {
 public:
  SpriteShape shape = SpriteShape::Box;
  /// Colour with alpha; tweens write it directly.
  Color color = Color::white();
  /// Drawn size in world units, scaled by the object's lossyScale.
  Vector2 size{1, 1};
  /// Border width in world units, scaled by the object's scale but not by `size`: a box
  /// keeps its border when stretched, like a sliced sprite.
  float borderWidth = 0.08f;
  bool flipX = false;

  SpriteRenderer() = default;
  explicit SpriteRenderer(SpriteShape s, Color c = Color::white(), Vector2 sz = {1, 1}) : shape(s), color(c), size(sz) {}

  /// Size in world units after the object's scale.
  Vector2 worldSize() const;
  /// World-space box around the drawn sprite, turned with its object.
  Rect worldBounds() const;
  void Render(const Camera& cam) override;
  bool DrawKey(const Camera& cam, PictureKey* key) const override;

 private:
  /// How the sprite is drawn through `cam`; false when nothing shows.
  bool Style(const Camera& cam, ShapeStyle* out) const;
};

}  // namespace cw
