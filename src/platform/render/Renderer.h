#pragma once
// Base of everything the RenderSystem draws: registers itself while enabled and active.
#include <cstdint>

#include "platform/engine/Component.h"

namespace cw {

class Camera;

class Renderer : public Component {
 public:
  /// Lower orders are drawn first (further back); within an order, farther z first.
  int sortingOrder = 0;

  /// Draws into the current frame through the camera.
  virtual void Render(const Camera& cam) = 0;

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
  static uint64_t NextSerial() {
    static uint64_t n = 0;
    return ++n;
  }
};

}  // namespace cw
