/*
 * Turns the running game into one JSON object, section by section. Build walks the table from
 * Sections, calls each function and leaves out those that return null, so null is how a section
 * says it has nothing to report. The sections only read live objects at the moment of the call and
 * keep nothing between calls. Build objects have no id of their own here: selection, joints and
 * the object list all refer to them by position in AllBuildObjects, so indices match only while
 * the scene's objects stay the same.
 */
#include "content/GameState.h"

#include "ui/NoticeBanner.h"
#include "ui/SlotIcon.h"
#include "content/TutorialState.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "build/BuildObject.h"
#include "build/MainIcon.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectOverlap.h"
#include "build/ObjectState.h"
#include "game/GameController.h"
#include "game/LevelLoader.h"
// mechanisms
#include "mechanisms/EnumConnected.h"
#include "mechanisms/Joint.h"
#include "mechanisms/JointConnectionState.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorsPanel.h"
#include "platform/physics/HingeJoint2D.h"
#include "game/GameManager.h"
#include "game/LevelsPackManager.h"
#include "game/PlayTimer.h"
#include "game/PlayerData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIText.h"

namespace cw {

namespace {

// The switch has no default, so a value outside the listed ones falls through to "unknown" instead
// of failing.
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
  // A MainIcon whose icon is unset does not end the search; the object is then treated like one
  // without a MainIcon.
  if (auto* mi = b->GetComponent<MainIcon>())
    if (mi->icon) return mi->icon->gameObject();
  if (auto* rb = b->GetComponentInChildren<Rigidbody2D>(true)) return rb->gameObject();
  return nullptr;
}

// The body's "size", "type", "mass" and "collider" keys appear only when the matching component
// exists, so a reader must test for them. A body with both colliders reports the box.
nlohmann::json Entry(const BuildObject* b) {
  const SceneObject* root = b->gameObject();
  const Vector3 p = root->transform()->position();
  nlohmann::json j;
  j["kind"] = BuildObjectTypeName(b->type);
  j["indx"] = b->indx;
  j["root"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}, {"angle", root->transform()->eulerZ()}};
  if (SceneObject* body = BodyOf(b)) {
    const Vector3 bp = body->transform()->position();
    // Only the x scale is written, so a body stretched along y alone shows no change here.
    j["body"] = {{"x", bp.x}, {"y", bp.y}, {"angle", body->transform()->eulerZ()},
                 {"scale", body->transform()->localScale().x}};
    if (auto* sr = body->GetComponent<SpriteRenderer>()) j["body"]["size"] = {{"w", sr->size.x}, {"h", sr->size.y}};
    if (auto* rb = body->GetComponent<Rigidbody2D>()) {
      j["body"]["type"] = BodyTypeName(rb->bodyType());
      j["body"]["mass"] = rb->mass();
    }
    if (auto* box = body->GetComponent<BoxCollider2D>())
      j["body"]["collider"] = {{"w", box->size().x}, {"h", box->size().y}};
    else if (auto* circle = body->GetComponent<CircleCollider2D>())
      j["body"]["collider"] = {{"radius", circle->radius()}};
  } else {
    // An explicit null keeps the "body" key in every entry; Build drops nulls only at the top
    // level.
    j["body"] = nullptr;
  }
  j["layer"] = root->layer();
  const ObjectState* os = root->GetComponent<ObjectState>();
  j["view"] = os ? ViewName(os->objectState) : "none";
  // One overlap in error is enough to flag the object. Once the flag is true the remaining ones
  // are no longer asked.
  bool error = false;
  for (ObjectOverlap* ov : root->GetComponents<ObjectOverlap>()) error = error || ov->IsError();
  j["error"] = error;
  return j;
}

// Without a scene the list is empty, not null, so "buildObjects" is still written, as [].
std::vector<BuildObject*> AllBuildObjects() {
  Scene* s = SceneManager::Current();
  return s ? s->FindObjectsOfType<BuildObject>() : std::vector<BuildObject*>{};
}

}  // namespace

// Keys must be unique: Build assigns by key, so a repeated one would overwrite the earlier
// section. The order here does not reach the output, since a plain nlohmann::json object sorts its
// keys.
std::vector<std::pair<std::string, GameState::Section>> GameState::Sections() {
  return {{"isBuildMode", &IsBuildMode}, {"isWin", &IsWin},
          {"stars", &Stars},             {"curLevel", &CurLevel},
          {"selectedObject", &SelectedObject}, {"buildObjects", &BuildObjects},
          // goals and progress
          {"clock", &Clock}, {"progress", &Progress},
          // mechanisms
          {"joints", &Joints}, {"motors", &Motors},
          // levels
          {"level", &Level},
          // tutorials
          {"tutorial", &TutorialState::Tutorial}, {"video", &TutorialState::Video},
          // sound
          {"sound", &Sound},
          // screens
          {"slots", &Slots}, {"notice", &Notice}};
}

nlohmann::json GameState::Slots() {
  Scene* s = SceneManager::Current();
  if (!s) return nullptr;
  nlohmann::json out = nlohmann::json::array();
  for (SlotIcon* icon : s->FindObjectsOfType<SlotIcon>(true)) {
    const SceneObject* screen = icon->screen.get();
    out.push_back({{"slot", icon->slotNumber}, {"picture", screen && screen->activeSelf()}});
  }
  // An empty array is not null and would be kept by Build, so it is turned into null to drop the
  // section.
  if (out.empty()) return nullptr;
  return out;
}

nlohmann::json GameState::Notice() {
  Scene* s = SceneManager::Current();
  NoticeBanner* n = s ? s->FindObjectOfType<NoticeBanner>() : nullptr;
  // A banner that exists but shows empty text counts as no notice.
  if (!n || n->showing().empty()) return nullptr;
  return n->showing();
}

nlohmann::json GameState::Build() {
  // Starting from an object makes the result {} and not null when every section is null.
  nlohmann::json j = nlohmann::json::object();
  for (auto& [key, section] : Sections()) {
    nlohmann::json v = section();
    if (!v.is_null()) j[key] = std::move(v);
  }
  return j;
}

nlohmann::json GameState::IsBuildMode() {
  GameController* gc = GameController::instance();
  // False is a value, not null, so the key stays in the output outside build mode; it goes only
  // when there is no controller.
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

// Read from a static member, so this section needs no controller or scene and is never null.
nlohmann::json GameState::CurLevel() { return int(GameController::curLevel); }

nlohmann::json GameState::SelectedObject() {
  BuildObject* sel = ObjectBuilder::selectedObject();
  if (!sel) return nullptr;
  const std::vector<BuildObject*> all = AllBuildObjects();
  // Stays -1 when the selection is not among the scene's build objects; the third object in the
  // list gives 2.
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
  // While the clock runs, the time is worked out from its start: started at 10 and now 12.5 gives
  // 2.5. Once stopped, the timer's own stored time is used. A label with zero alpha counts as not
  // shown even though its text is still reported.
  return {{"running", t->inCount},
          {"shown", text && text->color.a > 0},
          {"text", text ? text->text : ""},
          {"time", t->inCount ? float(Time::time) - t->startTime : t->GetTime()}};
}

nlohmann::json GameState::Progress() {
  // Before a pack is chosen (a level launched directly), the player's first pack.
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  // front() needs at least one pack in the player's list. "current" below is false in this case,
  // which tells the fallback from a chosen pack.
  if (!pack) pack = &PlayerData::packs().front();
  nlohmann::json levels = nlohmann::json::array();
  // Levels are numbered within the pack: a lastLevel of 40 with a shift of 20 gives 1 to 20.
  for (int n = 1; n <= pack->lastLevel - pack->levelNumberShift; ++n)
    levels.push_back({{"level", n},
                      {"access", AccessName(pack->GetLevelAccess(n))},
                      {"stars", pack->GetLevelStars(n)},
                      {"time", pack->GetLevelTime(n)}});
  return {{"pack", pack->packsName},     {"current", pack == GameManager::curLevelsPack},
          {"curLocalLevel", pack->curLocalLevel},
          {"nextLevel", pack->nextLevel}, {"lastOpenedLevel", pack->lastOpenedLevel.val()},
          {"levels", std::move(levels)}};
}

// levels

nlohmann::json GameState::Level() {
  const GameLevel* level = LevelLoader::currentLevel();
  if (!level) return nullptr;
  // Counts the scene's objects tagged as level shapes, and stays 0 without a scene.
  int pieces = 0;
  if (Scene* s = SceneManager::Current())
    for (SceneObject* o : s->objects()) pieces += o->CompareTag(LevelLoader::kLevelShapeTag) ? 1 : 0;
  nlohmann::json tools = nlohmann::json::array();
  for (const GameLevel::Tool& t : level->tools)
    tools.push_back({{"type", BuildObjectTypeName(t.type)}, {"countObjects", t.countObjects}});
  return {{"number", int(GameController::curLevel)}, {"pieces", pieces}, {"tools", tools}};
}

}  // namespace cw

// ---- mechanisms

namespace cw {

namespace {

/// The index in `all` of the build object that owns `body`, "panel" for the background panel.
nlohmann::json BodyIndex(const SceneObject* body, const std::vector<BuildObject*>& all) {
  if (!body) return nullptr;
  // Tested before the owner search, so the panel is reported by name whatever its parents are.
  if (EnumConnected::IsBackground(body)) return "panel";
  const BuildObject* owner = body->GetComponentInParent<BuildObject>();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i] == owner) return static_cast<int>(i);
  // A body that no listed build object owns gives null too, the same as no body at all; "joined"
  // is what tells the two apart.
  return nullptr;
}

}  // namespace

nlohmann::json GameState::Joints() {
  Scene* s = SceneManager::Current();
  if (!s) return nullptr;
  // Taken once so that "index", "from" and "to" of every entry count in the same list.
  const std::vector<BuildObject*> all = AllBuildObjects();
  nlohmann::json list = nlohmann::json::array();
  for (Joint* j : s->FindObjectsOfType<Joint>()) {
    const BuildObject* bo = j->GetComponent<BuildObject>();
    nlohmann::json e;
    // Set first so the key is present even when the joint has no build object in the list.
    e["index"] = nullptr;
    for (size_t i = 0; i < all.size(); ++i)
      if (all[i] == bo) e["index"] = static_cast<int>(i);
    e["kind"] = bo ? BuildObjectTypeName(bo->type) : "none";
    e["joined"] = j->IsConnected();
    e["from"] = BodyIndex(j->connectedFrom.get(), all);
    e["to"] = BodyIndex(j->connectedTo.get(), all);
    e["error"] = j->state && j->state->IsError();
    if (const MotorLinks* m = j->GetComponent<MotorLinks>()) {
      // The number is given only while a switch is attached; otherwise null, whatever indx holds.
      // "speed" is 0 when the joint has no hinge.
      e["switch"] = m->motorSwitch ? nlohmann::json(m->indx) : nlohmann::json();
      e["on"] = m->isActive;
      e["speed"] = j->hinge ? j->hinge->motor().motorSpeed : 0.0f;
    }
    list.push_back(std::move(e));
  }
  return list;
}

nlohmann::json GameState::Motors() {
  MotorsPanel* panel = MotorsPanel::instance();
  if (!panel) return nullptr;
  // Holds positions, not flags: with motors 0 and 2 active it is [0, 2].
  nlohmann::json shown = nlohmann::json::array();
  for (int i = 0; i < panel->motorsCount(); ++i)
    if (const SceneObject* o = panel->motors[static_cast<size_t>(i)].get(); o && o->activeSelf()) shown.push_back(i);
  const SceneObject* knob = panel->motorRotate.get();
  nlohmann::json j{{"switches", shown}, {"knob", knob && knob->activeSelf()}};
  const MotorRotate* rotate = knob ? knob->GetComponent<MotorRotate>() : nullptr;
  // A knob value below -1 is reported as null, as is a knob without a MotorRotate; -1 itself is
  // passed on.
  j["value"] = rotate && rotate->oldValue >= -1 ? nlohmann::json(rotate->oldValue) : nlohmann::json();
  // Rounded to three decimals, so 0.123456 becomes 0.123 and tiny float differences do not show up
  // in the output.
  j["speed"] = rotate ? nlohmann::json(std::round(rotate->builtSpeed * 1000) / 1000) : nlohmann::json();
  return j;
}

// --- sound

nlohmann::json GameState::Sound() {
  SoundManager* s = SoundManager::instance();
  if (!s) return nullptr;
  nlohmann::json heard = nlohmann::json::array();
  for (const AudioSystem::Event& e : AudioSystem::events()) {
    nlohmann::json j = {{"time", std::round(e.time * 1000) / 1000},
                        {"kind", AudioSystem::KindName(e.kind)},
                        {"source", e.source}};
    // "clip" and "pitch" are left out where they do not apply: an event without a clip name has no
    // "clip", and only pitch events carry "pitch".
    if (!e.clip.empty()) j["clip"] = e.clip;
    if (e.kind == AudioSystem::Event::Kind::Pitch) j["pitch"] = e.pitch;
    heard.push_back(std::move(j));
  }
  return {{"musikActive", s->musikActive}, {"motorActive", s->motorActive}, {"heard", std::move(heard)}};
}

}  // namespace cw
