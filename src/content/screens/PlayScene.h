#pragma once
// The puzzle level screen: background panel, camera, controllers, on-screen controls, ground.
#include <string>

#include "platform/engine/Math.h"

namespace cw {

class Scene;

class PlayScene {
 public:
  static inline const std::string kName = "PlayScene";
  /// Size of the background panel; the camera stays inside it.
  static constexpr Vector2 kPanelSize{80, 45};
  /// Top of the ground the parts stand on.
  static constexpr float kGroundTop = -6;

  /// The scene builder registered as "PlayScene".
  static void Build(Scene& scene);
};

}  // namespace cw
