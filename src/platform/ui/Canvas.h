#pragma once
// A screen-space overlay canvas: UI below it is laid out in canvas units that scale with the
// frame, like a mobile game's canvas scaler (reference resolution, match width or height).
#include "platform/engine/Component.h"

namespace cw {

enum class RenderMode { ScreenSpaceOverlay };

enum class CanvasScaleMode {
  ScaleWithScreenSize,  ///< referenceResolution and matchWidthOrHeight decide the scale
  ConstantPixelSize,    ///< constantScaleFactor pixels per canvas unit
};

class Canvas : public Component {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280, 720};
  /// 0 follows the width, 1 the height, between blends them (on a log scale).
  float matchWidthOrHeight = 0.5f;
  float constantScaleFactor = 1;
  /// Canvases with a higher order draw later and are hit first.
  int sortingOrder = 0;

  /// Pixels per canvas unit for the current frame.
  float scaleFactor() const;
  /// The same for a given frame size (never zero or negative).
  float ScaleFor(Vector2 screen) const;
  /// True when no canvas is above this one (nested canvases are laid out as plain rectangles).
  bool isRootCanvas() const;

  void Awake() override;
};

}  // namespace cw
