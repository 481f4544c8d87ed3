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
  /// Motors that can be driven at once: the switches of the motor panel.
  static constexpr int kMotorSwitches = 4;
  /// Box2D iterations for machines of hinges, motors and rivets: a riveted beam six blocks long
  /// holds still with these, and shakes with Box2D's usual 8 and 3.
  static constexpr int kVelocityIterations = 20;
  static constexpr int kPositionIterations = 10;

  /// What kind of play screen a builder makes: the GameController's flags.
  struct Kind {
    bool isSanboxScene = false;
    bool isLevelBuilder = false;
    bool isCustomPlayScene = false;
    bool isFromLevelBuilder = false;
    bool puzzle() const { return !isSanboxScene && !isLevelBuilder && !isCustomPlayScene; }
  };

  /// The scene builder registered as "PlayScene".
  static void Build(Scene& scene);
  /// The play screen of `kind`: what every play screen has. A puzzle screen also gets its pause
  /// and win dialogs, its ground when no level is found, and the level check; the other screens
  /// add their own controls and dialogs.
  static void BuildScreen(Scene& scene, const Kind& kind);
};

}  // namespace cw
