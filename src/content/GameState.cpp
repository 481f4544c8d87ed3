#include "content/GameState.h"

#include "build/BuildObject.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "build/ObjectState.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/LevelsPackManager.h"
#include "game/PlayTimer.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

const char* ViewName(BuildObjectsState s) {
  switch (s) {
    case BuildObjectsState::unselected: return "unselected";
    case BuildObjectsState::selected: return "selected";
    case BuildObjectsState::move: return "move";
    case BuildObjectsState::rotate: return "rotate";
    case BuildObjectsState::scale: return "scale";
  }
  return "unknown";
}

const char* BodyTypeName(Rigidbody2D::BodyType t) {
  switch (t) {
    case Rigidbody2D::BodyType::Dynamic: return "dynamic";
    case Rigidbody2D::BodyType::Kinematic: return "kinematic";
    case Rigidbody2D::BodyType::Static: return "static";
  }
  return "unknown";
}

/// The body of a build object: the icon's object, else the first rigid body below the root.
SceneObject* BodyOf(const BuildObject* b) {
  if (auto* mi = b->GetComponent<MainIcon>())
    if (mi->icon) return mi->icon->gameObject();
  if (auto* rb = b->GetComponentInChildren<Rigidbody2D>(true)) return rb->gameObject();
  return nullptr;
}

nlohmann::json Entry(const BuildObject* b) {
  const SceneObject* root = b->gameObject();
  const Vector3 p = root->transform()->position();
  nlohmann::json j;
  j["kind"] = BuildObjectTypeName(b->type);
  j["indx"] = b->indx;
  j["root"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"angle", root->transform()->eulerZ()}};
  if (SceneObject* body = BodyOf(b)) {
    const Vector3 bp = body->transform()->position();
    j["body"] = {{"x", bp.x}, {"y", bp.y}, {"angle", body->transform()->eulerZ()}};
    if (auto* rb = body->GetComponent<Rigidbody2D>()) j["body"]["type"] = BodyTypeName(rb->bodyType());
  } else {
    j["body"] = nullptr;
  }
  j["layer"] = root->layer();
  const ObjectState* os = root->GetComponent<ObjectState>();
  j["view"] = os ? ViewName(os->objectState) : "none";
  bool error = false;
  for (ObjectOverlap* ov : root->GetComponents<ObjectOverlap>()) error = error || ov->IsError();
  j["error"] = error;
  return j;
}

std::vector<BuildObject*> AllBuildObjects() {
  Scene* s = SceneManager::Current();
  return s ? s->FindObjectsOfType<BuildObject>() : std::vector<BuildObject*>{};
}

}  // namespace

std::vector<std::pair<std::string, GameState::Section>> GameState::Sections() {
  return {{"isBuildMode", &IsBuildMode}, {"isWin", &IsWin},
          {"stars", &Stars},             {"curLevel", &CurLevel},
          {"selectedObject", &SelectedObject}, {"buildObjects", &BuildObjects},
          // goals and progress
          {"clock", &Clock}, {"progress", &Progress}};
}

nlohmann::json GameState::Build() {
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, section] : Sections()) {
    nlohmann::json v = section();
    if (!v.is_null()) j[key] = std::move(v);
  }
  return j;
}

nlohmann::json GameState::IsBuildMode() {
  GameController* gc = GameController::instance();
  return gc ? nlohmann::json(gc->isBuildMode) : nlohmann::json();
}

nlohmann::json GameState::IsWin() {
  GameController* gc = GameController::instance();
  return gc ? nlohmann::json(gc->isWin) : nlohmann::json();
}

nlohmann::json GameState::Stars() {
  GameController* gc = GameController::instance();
  return gc ? nlohmann::json(gc->stars) : nlohmann::json();
}

nlohmann::json GameState::CurLevel() { return GameController::curLevel; }

nlohmann::json GameState::SelectedObject() {
  BuildObject* sel = ObjectBuilder::selectedObject();
  if (!sel) return nullptr;
  const std::vector<BuildObject*> all = AllBuildObjects();
  int index = -1;
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == sel) index = static_cast<int>(i);
  return {{"index", index}, {"kind", BuildObjectTypeName(sel->type)}, {"indx", sel->indx}};
}

nlohmann::json GameState::BuildObjects() {
  nlohmann::json list = nlohmann::json::array();
  for (BuildObject* b : AllBuildObjects()) list.push_back(Entry(b));
  return list;
}

// --- goals and progress

namespace {

const char* AccessName(LevelAccessType a) {
  switch (a) {
    case LevelAccessType::close: return "close";
    case LevelAccessType::open: return "open";
    case LevelAccessType::done: return "done";
  }
  return "unknown";
}

}  // namespace

nlohmann::json GameState::Clock() {
  PlayTimer* t = PlayTimer::instance();
  if (!t) return nullptr;
  const UIText* text = t->text.get();
  return {{"running", t->inCount},
          {"shown", text && text->color.a > 0},
          {"text", text ? text->text : ""},
          {"time", t->inCount ? float(Time::time) - t->startTime : t->GetTime()}};
}

nlohmann::json GameState::Progress() {
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  if (!pack) return nullptr;
  nlohmann::json levels = nlohmann::json::array();
  for (int n = 1; n <= pack->lastLevel - pack->levelNumberShift; ++n)
    levels.push_back({{"level", n},
                      {"access", AccessName(pack->GetLevelAccess(n))},
                      {"stars", pack->GetLevelStars(n)},
                      {"time", pack->GetLevelTime(n)}});
  return {{"pack", pack->packsName},     {"curLocalLevel", pack->curLocalLevel},
          {"nextLevel", pack->nextLevel}, {"lastOpenedLevel", pack->lastOpenedLevel.val()},
          {"levels", std::move(levels)}};
}

}  // namespace cw
