#pragma once
// Orthographic camera looking along +z; its view is the whole Display frame.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace cw {

class Camera : public Component {
 public:
  /// Half the visible height in world units.
  float orthographicSize = 5;
  Color backgroundColor = Color::Hex(0x2b3a4a);

  /// The camera tagged "MainCamera" if one is enabled, else the first enabled camera; null if none.
  static Camera* main();

  /// Width over height of the frame (1 when no frame is open).
  float aspect() const;
  /// Frame size in pixels the mapping uses (the Display's, or 1x1 when closed).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  /// Screen pixels (origin bottom-left, y up) to world; `z` of the result is the camera's z plus
  /// the screen point's z.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// World to screen pixels; `z` of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  static std::vector<Camera*>& enabled();
  bool listed_ = false;
};

}  // namespace cw
