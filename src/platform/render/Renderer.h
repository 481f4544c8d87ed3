#pragma once
// Base of everything the RenderSystem draws: registers itself while enabled and active.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/render/PictureCache.h"

namespace cw {

class Camera;

class Renderer : public Component {
 public:
  /// Lower orders are drawn first (further back); within an order, farther z first.
  int sortingOrder = 0;

  /// Draws into the current frame through the camera.
  virtual void Render(const Camera& cam) = 0;
  /// Everything the drawing through `cam` depends on; false when that cannot be told (such a
  /// renderer is drawn every frame and everything after it too).
  virtual bool DrawKey(const Camera& cam, PictureKey* key) const {
    (void)cam;
    (void)key;
    return false;
  }

  /// Subclasses overriding these must call them.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Creation order, the last tie-break of the draw order.
  uint64_t serial() const { return serial_; }

 private:
  friend class RenderSystem;
  uint64_t serial_ = NextSerial();
  size_t slot_ = SIZE_MAX;  // index in the RenderSystem's list, SIZE_MAX when not registered
  PictureKey lastKey_;      // the draw key of the last frame, when it had one
  bool lastKeyValid_ = false;
  static uint64_t NextSerial() {
    static uint64_t n = 0;
    return ++n;
  }
};

}  // namespace cw
