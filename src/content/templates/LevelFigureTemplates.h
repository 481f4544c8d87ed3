#pragma once
// The level pieces of the goals, registered as layout templates under "Prefabs/Figures/": the
// green figure, the end zone, the star, the red zone and the glass figure. They look like the
// editor's build objects of the same kinds but are plain layout: no BuildObject, never selected,
// moved or written into a solution, and all tagged "LevelShape".
#include <string>

namespace cw {

class LevelFigureTemplates {
 public:
  static inline const std::string kGreenFigure = "Prefabs/Figures/GreenFigure";
  static inline const std::string kEndZone = "Prefabs/Figures/EndZone";
  static inline const std::string kStar = "Prefabs/Figures/Star";
  static inline const std::string kRedZone = "Prefabs/Figures/RedZone";
  static inline const std::string kGlassFigure = "Prefabs/Figures/GlassFigure";
  /// The tag every layout piece carries.
  static inline const std::string kLevelShapeTag = "LevelShape";

  /// Registers the five templates with the engine (safe to call again).
  static void RegisterAll();
};

}  // namespace cw
