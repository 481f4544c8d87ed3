#pragma once
// One piece of a level's layout: which figure template, where, turned and sized how.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Math.h"

namespace cw {

class SceneObject;

class StaticShape {
 public:
  /// Where the figure templates live; a record names one relative to it.
  static inline const std::string kPrefabFolder = "Prefabs/Figures/";

  /// Template name under kPrefabFolder ("ground").
  std::string prefabPath;
  /// Only x and y are applied: a piece's depth comes from its template.
  Vector3 position;
  /// World z rotation in degrees, anticlockwise.
  float rotation = 0;
  Vector3 scale{1, 1, 1};
  /// Drawn size of the template's sprite in world units; none keeps the template's own.
  std::optional<Vector2> size;

  /// Creates the piece in the current scene; null (and a log line) when the template is missing.
  SceneObject* Clone() const;

  /// Reads one record; on a malformed one returns nothing and says why in `error`.
  static std::optional<StaticShape> FromJson(const nlohmann::json& j, std::string* error);
  nlohmann::json ToJson() const;
  /// The record of a piece in the scene (authoring): template, placement and sprite size.
  static StaticShape FromObject(const SceneObject& piece);
};

}  // namespace cw
