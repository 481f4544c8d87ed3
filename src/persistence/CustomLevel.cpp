/*
 * Moves a level between the scene, its strings and its file text. Capture writes the chosen build
 * objects of the current scene into a string, and SolutionStorage builds such a string back into
 * the scene. The list objectsForSolution alone decides which of the two strings an object goes to.
 */
#include "persistence/CustomLevel.h"

#include <algorithm>

#include "build/BuildObject.h"
#include "persistence/SolutionStorage.h"
#include "platform/engine/Scene.h"

#include "persistence/RecordText.h"
#include "platform/log/Log.h"

namespace cw {

RecordResult<std::string> CustomLevel::ToText() const { return RecordText::Write(ToRecord()); }

std::string CustomLevel::Serialize() const {
  auto text = ToText();
  if (!text) {
    Log::Error("CustomLevel: cannot write the level: %s", text.error().Describe().c_str());
    return {};
  }
  return std::move(*text);
}

bool CustomLevel::Deserialize(std::string_view data) {
  // Read into a separate object first, so a text that fails leaves this level as it was.
  auto read = FromText(data);
  if (!read) {
    Log::Warn("CustomLevel: not a level file: %s", read.error().Describe().c_str());
    return false;
  }
  // The six strings only: what belongs to the solution is this game's, not the file's.
  level = std::move(read->level);
  solution = std::move(read->solution);
  decription = std::move(read->decription);
  name = std::move(read->name);
  author = std::move(read->author);
  icon = std::move(read->icon);
  return true;
}

namespace {

// The scene's build objects numbered from 1, level objects first, then the items of those that
// pass `keep`.
template <class Keep>
std::string Capture(const CustomLevel& l, Keep&& keep) {
  Scene* s = SceneManager::Current();
  if (!s) return {};
  std::vector<BuildObject*> all = s->FindObjectsOfType<BuildObject>();
  // Stable, so objects keep their found order within each group and an unchanged scene gets the
  // same numbers in both captures. Found as part, wall, part, they become wall 1, parts 2 and 3;
  // GetLevel writes number 1, GetSolution 2 and 3.
  std::stable_partition(all.begin(), all.end(), [&](const BuildObject* b) { return l.IsLevelObject(b); });
  int indx = 0;
  // Everything is numbered before anything is written, as a connector's text may name an object
  // that comes later.
  for (BuildObject* b : all) b->indx = ++indx;
  std::string out;
  for (BuildObject* b : all) {
    if (!keep(b)) continue;
    out += BuildObjectTypeName(b->type);
    out += SolutionStorage::SERIALIZE_TYPE_DELIMITER;
    out += b->Serialize();
    out += SolutionStorage::SERIALIZE_OBJECT_DELIMITER;
  }
  return out;
}

}  // namespace

void CustomLevel::GetLevel() {
  level = Capture(*this, [this](const BuildObject* b) { return IsLevelObject(b); });
}

void CustomLevel::GetSolution() {
  solution = Capture(*this, [this](const BuildObject* b) { return IsSolutionObject(b); });
}

void CustomLevel::BuildLevel() const { SolutionStorage::String2Solution(level); }

void CustomLevel::BuildSolution() const { SolutionStorage::String2Solution(solution); }

bool CustomLevel::IsInList(const std::vector<BuildObjectType>& list, BuildObjectType type) {
  return std::find(list.begin(), list.end(), type) != list.end();
}

bool CustomLevel::IsSolutionObject(const BuildObject* bo) const {
  return bo && IsInList(objectsForSolution, bo->type);
}

// Null is tested here too, so it counts as neither kind; negating IsSolutionObject would make it a
// level object.
bool CustomLevel::IsLevelObject(const BuildObject* bo) const { return bo && !IsInList(objectsForSolution, bo->type); }

}  // namespace cw
