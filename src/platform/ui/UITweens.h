#pragma once
// Tweens of UI values on the scene's tween manager: anchored position, size, alpha and colour.
// Start values are read now; a null target gives a tween that is already done.
#include "platform/engine/Tween.h"

namespace cw {

class CanvasGroup;
class Graphic;
class RectTransform;

class UITweens {
 public:
  static Tween& AnchorPos(RectTransform* rt, Vector2 to, float duration);
  static Tween& AnchorPosX(RectTransform* rt, float x, float duration);
  static Tween& AnchorPosY(RectTransform* rt, float y, float duration);
  static Tween& SizeDelta(RectTransform* rt, Vector2 to, float duration);
  static Tween& Alpha(CanvasGroup* group, float to, float duration);
  /// The graphic's colour alpha.
  static Tween& Alpha(Graphic* graphic, float to, float duration);
  static Tween& Color(Graphic* graphic, cw::Color to, float duration);
};

}  // namespace cw
