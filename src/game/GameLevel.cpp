/*
 * Converts puzzle levels between JSON, memory and the open scene. Reading goes from the resource
 * loader through FromJson, which stops at the first bad field and hands out a level only when all
 * checks have passed. Optional keys that are absent leave the member defaults in place. Writing
 * has to stay within what the reader accepts, so a new field needs matching work on both sides.
 */
#include "game/GameLevel.h"

#include <cmath>

#include "game/LevelLoader.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"

namespace cw {

namespace {

using json = nlohmann::json;

// Writes `out` only on success, so a caller's default survives a refusal. The limit is inclusive
// and applies to both signs: with 1000, both -1000 and 1000 pass.
bool Finite(const json& j, double limit, double* out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  if (!std::isfinite(v) || std::fabs(v) > limit) return false;
  *out = v;
  return true;
}

}  // namespace

std::string GameLevel::AssetPath(int levelNumber) { return "Levels/Level" + std::to_string(levelNumber); }

std::optional<GameLevel> GameLevel::FromJson(const json& j, std::string* error) {
  // Every refusal leaves through here; `error` may be null, and the nullopt becomes the empty
  // optional that FromJson returns.
  auto fail = [error](const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!j.is_object()) return fail("a level is a JSON object");
  GameLevel level;

  const auto shapes = j.find("levelShapes");
  if (shapes == j.end() || !shapes->is_array()) return fail("levelShapes: a list of pieces is needed");
  // Checked before the loop, so an oversized list is refused without parsing a single piece.
  if (shapes->size() > kMaxPieces)
    return fail("levelShapes: " + std::to_string(shapes->size()) + " pieces, at most " + std::to_string(kMaxPieces) +
                " allowed");
  for (size_t i = 0; i < shapes->size(); ++i) {
    std::string why;
    auto s = StaticShape::FromJson((*shapes)[i], &why);
    if (!s) return fail("levelShapes[" + std::to_string(i) + "]: " + why);
    level.levelShapes.push_back(std::move(*s));
  }

  if (auto p = j.find("cameraPosition"); p != j.end()) {
    // z starts at the default depth, so [3, 4] gives (3, 4, -50) while [3, 4, -20] replaces all
    // three.
    double v[3] = {0, 0, level.cameraPosition.z};
    // The size test must come first: the short-circuit keeps the indexing below inside the array.
    const bool ok = p->is_array() && (p->size() == 2 || p->size() == 3) && Finite((*p)[0], 1e4, &v[0]) &&
                    Finite((*p)[1], 1e4, &v[1]) && (p->size() == 2 || Finite((*p)[2], 1e4, &v[2]));
    if (!ok) return fail("cameraPosition: [x, y] or [x, y, z] expected");
    level.cameraPosition = {float(v[0]), float(v[1]), float(v[2])};
  }
  if (auto c = j.find("cameraSize"); c != j.end()) {
    double v = 0;
    if (!Finite(*c, 1000, &v) || v <= 0) return fail("cameraSize: a size above 0 expected");
    level.cameraSize = float(v);
  }

  if (auto t = j.find("tools"); t != j.end()) {
    if (!t->is_array()) return fail("tools: a list expected");
    for (size_t i = 0; i < t->size(); ++i) {
      const json& e = (*t)[i];
      const std::string at = "tools[" + std::to_string(i) + "]: ";
      if (!e.is_object() || !e.contains("type") || !e["type"].is_string())
        return fail(at + "{\"type\": part kind, \"countObjects\": n} expected");
      const std::string name = e["type"].get<std::string>();
      auto type = ParseBuildObjectType(name);
      if (!type || !IsPlayerPart(*type)) return fail(at + "'" + name + "' is not one of the player's parts");
      // GameController::PartLimits keeps one count per kind, so a second entry would silently
      // override the first.
      for (const Tool& seen : level.tools)
        if (seen.type == *type) return fail(at + "'" + name + "' is listed twice");
      Tool tool{*type, -1};
      if (auto n = e.find("countObjects"); n != e.end()) {
        // The integer test guards the conversions after it, and 2.0 fails it because JSON holds it
        // as a float. The range is tested before narrowing to int: 3000000000 is refused, not
        // wrapped, and 1000 is the highest count accepted.
        if (!n->is_number_integer() || n->get<long long>() < -1 || n->get<long long>() > 1000)
          return fail(at + "countObjects: a count from 0, or -1 for no limit, expected");
        tool.countObjects = int(n->get<long long>());
      }
      level.tools.push_back(tool);
    }
  }

  if (auto l = j.find("longestBlock"); l != j.end()) {
    double v = 0;
    // An explicit 0 is refused; a level without a limit leaves the key out.
    if (!Finite(*l, 1000, &v) || v < 0.1) return fail("longestBlock: a length from 0.1 expected");
    level.longestBlock = float(v);
  }

  if (auto s = j.find("solution"); s != j.end()) {
    if (!s->is_string()) return fail("solution: a solution string expected");
    level.solution = s->get<std::string>();
    // Only the amount is judged here. Whether the text can be read is a separate question, which
    // LevelCheck asks through IsReadable.
    const size_t parts = SolutionStorage::CountItems(level.solution);
    if (parts > SolutionStorage::kMaxParts || level.solution.size() > SolutionStorage::kMaxText)
      return fail("solution: " + std::to_string(parts) + " parts, at most " + std::to_string(SolutionStorage::kMaxParts) +
                  " allowed");
  }
  return level;
}

std::optional<GameLevel> GameLevel::Load(int levelNumber, std::string* error) {
  const std::string path = AssetPath(levelNumber);
  std::optional<json> j = Resources::LoadJson(path);
  if (!j) {
    // The loader has logged the reason with the file's name.
    if (error) *error = Log::LastProblem();
    return std::nullopt;
  }
  std::string why;
  std::optional<GameLevel> level = FromJson(*j, &why);
  if (!level) {
    const std::string line = path + ".json: " + why;
    Log::Warn("%s", line.c_str());
    if (error) *error = line;
  }
  return level;
}

json GameLevel::ToJson() const {
  json j;
  j["cameraPosition"] = {cameraPosition.x, cameraPosition.y, cameraPosition.z};
  j["cameraSize"] = cameraSize;
  // Starts as an empty array, since a level without tools must be written as [] and not null,
  // which FromJson refuses.
  json t = json::array();
  for (const Tool& tool : tools) t.push_back({{"type", BuildObjectTypeName(tool.type)}, {"countObjects", tool.countObjects}});
  j["tools"] = t;
  // Skipped at 0, because the reader accepts nothing below 0.1.
  if (longestBlock > 0) j["longestBlock"] = longestBlock;
  j["solution"] = solution;
  json shapes = json::array();
  for (const StaticShape& s : levelShapes) shapes.push_back(s.ToJson());
  j["levelShapes"] = shapes;
  return j;
}

void GameLevel::Build() {
  // Cleared even when no scene is open, so the list never mixes old and new pieces; without a main
  // camera the previous framing stays.
  levelShapes.clear();
  if (Scene* s = SceneManager::Current())
    for (SceneObject* o : s->objects())
      if (o->CompareTag(LevelLoader::kLevelShapeTag)) levelShapes.push_back(StaticShape::FromObject(*o));
  if (Camera* cam = Camera::main()) {
    cameraPosition = cam->transform()->position();
    cameraSize = cam->orthographicSize;
  }
}

}  // namespace cw
