#pragma once
// Physics-layer numbers of the build layers and the touch priorities of handles.
#include <cstdint>

namespace cw {

struct Layers {
  /// The engine's default layer; level shapes and the camera object keep their template layer.
  static constexpr int32_t DefaultLayer = 0;
  static constexpr int32_t SceneObjects = 9;
  /// Front (top) build layer.
  static constexpr int32_t BuildObjectUp = 10;
  /// Back (bottom) build layer.
  static constexpr int32_t BuildObjectDown = 11;
  /// Never counts as overlapping: connectors, figures, zones, stars, groups, fixed child parts.
  static constexpr int32_t NonOverlap = 12;

  static constexpr int32_t touthPriorityLow = 0;
  static constexpr int32_t touthPriorityHigh = 1;
};

}  // namespace cw
