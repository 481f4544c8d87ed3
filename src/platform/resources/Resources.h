#pragma once
// Read-only access to the game's assets folder, by path relative to it ("Levels/Level3").
//
// Only paths inside the assets folder are served: an empty or absolute path, or one with a ".."
// part or a backslash, is refused. A missing or broken asset is reported in the log with its file
// name ("Levels/Level99.json: missing", "...: parse error at byte N") and loads as none.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "platform/engine/Math.h"

namespace cw {

class SceneObject;
class Transform;

class Resources {
 public:
  /// What LoadXml keeps by default: the declaration and comments stay nodes of the document, so
  /// node 0 of a text resource is its declaration and the root element is node 1.
  static constexpr unsigned kXmlOptions =
      pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;

  /// The assets folder SetRoot chose, else the first of: ../share/cogwork beside the executable
  /// (an installed game), $COGWORK_ASSETS, the source tree's assets (COGWORK_ASSETS_DIR).
  static std::string Root();
  static std::string InstalledRoot();
  /// What is wrong with where the assets come from ($COGWORK_ASSETS naming no folder, a folder
  /// without the game's assets), or empty.
  static std::string RootProblem();
  static void SetRoot(const std::string& dir);

  /// assets/<path>.json (".json" added when the name has no extension).
  static std::optional<nlohmann::json> LoadJson(std::string_view path);
  /// assets/<path>.xml (".xml" added when the name has no extension); null when missing or broken.
  static std::unique_ptr<pugi::xml_document> LoadXml(std::string_view path,
                                                     unsigned options = kXmlOptions);
  /// The file's bytes as text; the path is used as given, extension included.
  static std::optional<std::string> LoadText(std::string_view path);
  static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view path);
  /// True for a readable regular file at the path (as given); quiet, logs nothing.
  static bool Exists(std::string_view path);
  /// The file system path of an asset, or empty when the path is refused.
  static std::string FullPath(std::string_view path);

  /// Builds the registered template of that name ("Prefabs/Figures/ground") in the current
  /// scene; templates are code, not files. Null (and a log line) without a scene or template.
  static SceneObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
  static SceneObject* Instantiate(std::string_view templateName, Vector3 position, float rotation,
                                  Transform* parent = nullptr);

 private:
  static inline std::string root_;
};

}  // namespace cw
