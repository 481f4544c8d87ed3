#pragma once
// A level made in the editor: its layout and a machine for it (two solution strings) plus texts
// carried through unchanged. Its record is the whole content of a ".lvl" file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "build/BuildObjectType.h"
#include "platform/engine/Math.h"

#include "persistence/RecordClass.h"

namespace cw {

class BuildObject;

class CustomLevel : public RecordClass<CustomLevel> {
 public:
  static constexpr std::string_view kClassName = "CustomLevel";

  std::string level;
  std::string solution;
  std::string decription;
  std::string name;
  std::string author;
  std::string icon;
  /// Where the editor's view stood when the maker left the editor (not written): the play
  /// screen opens there when the level has no camera piece, and the editor opens there again.
  struct View {
    Vector2 position;
    float size = 0;
  };
  std::optional<View> view;
  /// The kinds that belong to the solution (the player's parts); every other build object is a
  /// level object. Not written.
  std::vector<BuildObjectType> objectsForSolution{kPlayerParts.begin(), kPlayerParts.end()};

  // Equal empty strings are written once and referred to after, so a fresh level is one empty
  // string record and five references to it. Null members read as "".
  using R = CustomLevel;
  static constexpr auto kMembers =
      std::tuple{Member("level", &R::level),   Member("solution", &R::solution), Member("decription", &R::decription),
                 Member("name", &R::name),     Member("author", &R::author),     Member("icon", &R::icon)};
  /// `view` and `objectsForSolution`.
  static constexpr int kUnwritten = 2;

  /// Captures the scene's level objects into `level`, its solution objects into `solution`.
  /// Each capture numbers the whole scene of its moment, level objects first: a level rebuilt
  /// from `level` then carries the same numbers its connectors in `solution` name.
  void GetLevel();
  void GetSolution();
  /// Build `level` or `solution` into the scene, without clearing it.
  void BuildLevel() const;
  void BuildSolution() const;

  static bool IsInList(const std::vector<BuildObjectType>& list, BuildObjectType type);
  bool IsSolutionObject(const BuildObject* bo) const;
  bool IsLevelObject(const BuildObject* bo) const;

  /// Fails only for a text that is not valid UTF-8.
  RecordResult<std::string> ToText() const;

  /// The file text; "" (and a log line) when it cannot be written.
  std::string Serialize() const;
  /// Copies the six strings of a file text into this level; false (logged, this level unchanged)
  /// when the text is not a CustomLevel record.
  bool Deserialize(std::string_view data);
};

}  // namespace cw
