#pragma once
// Base of the drawn UI controls (image, text): a colour, ray-cast participation and a draw call.
#include "platform/engine/Component.h"
#include "platform/ui/UILayout.h"

namespace cw {

class RectTransform;

/// Where and how a graphic is drawn this frame.
struct GraphicDraw {
  UINode node;
  Vector2 center;    ///< pixels
  Vector2 size;      ///< pixels, along the graphic's own axes
  float rotation;    ///< degrees anticlockwise
  Vector2 scale;     ///< pixels per canvas unit along x and y
  Rect box;          ///< axis-aligned pixel box (text and pictures are drawn upright)
};

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// False: presses pass through this graphic.
  bool raycastTarget = true;

  RectTransform* rectTransform() const;
  /// Tint set by a button or toggle; multiplies `color` so tweens of the colour and the tint don't fight.
  void SetTint(Color c) { tint_ = c; }
  Color tint() const { return tint_; }
  /// Extra alpha (a toggle's checkmark fades with it).
  void SetAlphaMultiplier(float a) { alphaMultiplier_ = Mathf::Clamp01(a); }
  float alphaMultiplier() const { return alphaMultiplier_; }
  /// The colour drawn: colour x tint, alpha x multiplier x the canvas groups' alpha.
  Color DrawColor(float groupAlpha) const;
  Color Modulate(Color c, float groupAlpha) const;

  /// Draws in screen pixels through Graphics.
  virtual void Draw(const GraphicDraw& d) = 0;
  /// Whether a point in local space (origin at the pivot) hits; the rectangle by default.
  virtual bool HitTest(Vector2 local, const Rect& rect) const { return rect.Contains(local); }

  void Awake() override;

  static GraphicDraw MakeDraw(const UINode& n);

 private:
  Color tint_ = Color::white();
  float alphaMultiplier_ = 1;
};

}  // namespace cw
