#pragma once
// Builds a puzzle level's layout from its asset and clears it again. The pieces are not build
// objects: the player cannot select, move or save them.
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "game/GameLevel.h"
#include "platform/engine/Math.h"

namespace cw {

class LevelLoader : public Singleton<LevelLoader> {
 public:
  /// Every layout piece carries this tag; it is how the layout is found again.
  static inline const std::string kLevelShapeTag = "LevelShape";

  /// Builds level `levelNumber`'s layout in the current scene, in record order; with
  /// `changeZoom` the camera also opens on the level: placed at its position, 10 units wider
  /// than its framing and zooming in to it. A missing or malformed asset builds nothing and
  /// leaves the camera alone; a piece whose template is missing is skipped. True when the
  /// whole level was built.
  static bool LoadLevel(int levelNumber, bool changeZoom);
  /// Destroys every piece of the layout at once, so that a LoadLevel right after never sees them.
  static void ClearLevel();

  /// Why the last LoadLevel fell short, naming the file; empty when it built the whole level.
  static const std::string& lastProblem() { return lastProblem_; }
  /// The level the scene's loader last built, or null (the tools strip reads its tools).
  static const GameLevel* currentLevel();
  /// The level's tools, or every player part without a limit when the level names none.
  static std::vector<GameLevel::Tool> LevelTools();

  /// The look of a page of twelve levels: the sky behind, the panel and the ground's earth and
  /// turf, so a player knows where in the pack a level is.
  struct PageLook {
    Color sky, panel, earth, turf;
  };
  /// The look of the page holding level `levelNumber` (levels past the pack keep the last page's).
  static PageLook LookOf(int levelNumber);
  /// True when level `levelNumber` has an asset file (read or not).
  static bool HasLevel(int levelNumber);

 private:
  std::optional<GameLevel> level_;
  static inline std::string lastProblem_;
};

}  // namespace cw
