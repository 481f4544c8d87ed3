#pragma once
// A puzzle level's asset: the layout pieces in build order, the camera framing, the part kinds the
// tools strip offers and the level's reference solution.
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "build/BuildObjectType.h"
#include "game/StaticShape.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/Math.h"

namespace cw {

class GameLevel {
 public:
  /// One button of the tools strip.
  struct Tool {
    BuildObjectType type = BuildObjectType::rectangle;
    /// Parts of this kind the level allows; -1 means no limit.
    int countObjects = -1;
  };

  std::vector<StaticShape> levelShapes;
  /// World position of the camera for this level.
  Vector3 cameraPosition{0, 0, -50};
  /// Orthographic size (half the visible height) of the level's framing.
  float cameraSize = 15;
  /// The player's part kinds on the tools strip, in strip order.
  std::vector<Tool> tools;
  /// The longest side a block may have, world units; 0 for no limit.
  float longestBlock = 0;
  /// A machine that solves the level, as a solution string; empty when none is stored.
  std::string solution;

  /// Most pieces a level may have: far above any real layout, well below what the physics
  /// world can hold.
  static constexpr size_t kMaxPieces = SolutionStorage::kMaxLevelPieces;

  /// "Levels/Level" + the number: the asset's resource path.
  static std::string AssetPath(int levelNumber);
  /// Reads level `levelNumber`'s asset. Nothing when it is missing or malformed; `error` then
  /// holds a line naming the file ("Levels/Level4.json: levelShapes[2]: ...").
  static std::optional<GameLevel> Load(int levelNumber, std::string* error = nullptr);
  /// Reads a level from its JSON; on a malformed one returns nothing and says why in `error`.
  static std::optional<GameLevel> FromJson(const nlohmann::json& j, std::string* error);
  nlohmann::json ToJson() const;

  /// Authoring: fills the asset from the current scene's pieces (tag "LevelShape") and the main
  /// camera's position and size. Tools and solution are left as they are.
  void Build();
};

}  // namespace cw
