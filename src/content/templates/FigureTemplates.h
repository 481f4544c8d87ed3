#pragma once
// The layout pieces of puzzle levels, registered as "Prefabs/Figures/" + name: ground, planks,
// walls, ramps, static circles, loose boxes and balls, help figures and the background panel.
// Every piece carries the tag "LevelShape".

namespace cw {

class FigureTemplates {
 public:
  /// Registers every layout-piece template with the engine (safe to call again).
  static void RegisterAll();
};

}  // namespace cw
