#pragma once
// What the play screen is doing now, as the parts, their manipulations and the camera read it.
// The play screen's controller is one; the code below it reads this and never the controller.
#include <string>

#include "core/PlayState.h"
#include "core/Singleton.h"

namespace cw {

class ColorSheme;

class PlayMode : public Singleton<PlayMode> {
 public:
  // Event names, published without argument after a mode switch.
  static inline const std::string eBuildMode = "eBuildMode";
  static inline const std::string eSimulationMode = "eSimulationMode";

  /// Chain drawing under way: the screen's, off whenever a screen starts.
  static inline ScreenField<&PlayState::isChainMode> isChainMode;

  bool isBuildMode = true;
  /// The build layer new parts go to (true: front).
  bool isCurLayerUp = true;
  bool isGroupMode = false;
  /// The colour set of the scene's views (the game's own, set when created).
  ColorSheme* colorSheme = nullptr;
};

}  // namespace cw
