#include "game/LevelLoader.h"

#include <algorithm>

#include "build/BackPanel.h"
#include "build/ObjectBuilder.h"
#include "camera/CameraController.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/log/Quote.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/resources/Resources.h"

namespace cw {

namespace {
// The opening view starts this much wider than the level's framing and zooms in to it.
constexpr float kOpeningZoomOut = 10;
}  // namespace

bool LevelLoader::HasLevel(int levelNumber) {
  return levelNumber > 0 && Resources::Exists(GameLevel::AssetPath(levelNumber) + ".json");
}

const GameLevel* LevelLoader::currentLevel() {
  LevelLoader* loader = instance();
  return loader && loader->level_ ? &*loader->level_ : nullptr;
}

std::vector<GameLevel::Tool> LevelLoader::LevelTools() {
  if (const GameLevel* level = currentLevel(); level && !level->tools.empty()) return level->tools;
  std::vector<GameLevel::Tool> all;
  for (BuildObjectType t : kPartsStrip) all.push_back({t, -1});
  return all;
}

LevelLoader::PageLook LevelLoader::LookOf(int levelNumber) {
  static const PageLook kPages[] = {
      {Color::Hex(0x2b3a4a), Color::Hex(0x3d5a73), Color::Hex(0x6b5540), Color::Hex(0x6da34d)},  // first steps
      {Color::Hex(0x312c48), Color::Hex(0x4a4468), Color::Hex(0x5e4a3c), Color::Hex(0x7fae56)},  // dusk
      {Color::Hex(0x1f4347), Color::Hex(0x2f6369), Color::Hex(0x6d5a44), Color::Hex(0x5fa38a)},  // sea
      {Color::Hex(0x4a3a30), Color::Hex(0x806850), Color::Hex(0x4e3b2c), Color::Hex(0xc08f3a)},  // autumn
      {Color::Hex(0x1a2033), Color::Hex(0x2c3550), Color::Hex(0x4f4a55), Color::Hex(0x9fb4c8)},  // night
  };
  const int pages = int(sizeof kPages / sizeof kPages[0]);
  const int page = std::clamp((levelNumber - 1) / 12, 0, pages - 1);
  return kPages[page];
}

namespace {

// Ground takes its page's earth, and its turf (the strip along its top) the page's turf.
void PaintGround(SceneObject* ground, const LevelLoader::PageLook& look) {
  if (auto* sr = ground->GetComponent<SpriteRenderer>()) sr->color = look.earth.WithAlpha(sr->color.a);
  if (Transform* turf = ground->transform()->Find("turf"))
    if (auto* sr = turf->gameObject()->GetComponent<SpriteRenderer>()) sr->color = look.turf.WithAlpha(sr->color.a);
}

}  // namespace

bool LevelLoader::LoadLevel(int levelNumber, bool changeZoom) {
  lastProblem_.clear();
  Scene* scene = SceneManager::Current();
  if (!scene) {
    lastProblem_ = "no scene to build level " + std::to_string(levelNumber) + " in";
    Log::Warn("%s", lastProblem_.c_str());
    return false;
  }
  if (levelNumber < 1) {
    // Screens without a numbered level ask for none; that is not worth a warning.
    lastProblem_ = "no level " + std::to_string(levelNumber);
    return false;
  }
  std::optional<GameLevel> level = GameLevel::Load(levelNumber, &lastProblem_);
  if (!level) {
    PlayerNotices::Post("Level " + std::to_string(levelNumber) + " could not be read: " + Quote::Text(lastProblem_));
    return false;
  }

  {
    // Pieces wake once all are placed, so that their bodies start where the record puts them.
    BuildScope build(scene);
    for (size_t i = 0; i < level->levelShapes.size(); ++i) {
      const StaticShape& shape = level->levelShapes[i];
      SceneObject* piece = shape.Clone();
      if (!piece) {
        const std::string line = GameLevel::AssetPath(levelNumber) + ".json: levelShapes[" + std::to_string(i) +
                                 "]: no figure named '" + shape.prefabPath + "'";
        Log::Warn("%s", line.c_str());
        if (lastProblem_.empty()) lastProblem_ = line;
        continue;
      }
      // A template that forgot its tag would survive every clear and pile up.
      piece->SetTag(kLevelShapeTag);
      if (shape.prefabPath == "Ground") PaintGround(piece, LookOf(levelNumber));
    }
  }

  if (changeZoom)
    if (CameraController* cc = CameraController::instance()) {
      Vector3 at = level->cameraPosition;
      float size = CameraController::UprightSize(level->cameraSize, cc->cam.get());
      CameraController::UprightOpening(&at, &size, cc->cam.get());
      Camera* cam = cc->cam.get();
      // Held upright the view is narrower than the framing was made for: it opens where the
      // pan's limits hold it at that size, so the first drag does not snap the view there.
      if (cam && cam->aspect() > 0 && cam->aspect() < 1) {
        cam->orthographicSize = size;
        at = cc->ClampCamera(at);
      }
      cc->transform()->SetPosition(at);
      if (cam) cam->orthographicSize = size + kOpeningZoomOut;
      cc->TweenZoom(size);
    }

  // The page's sky and panel behind the level.
  const PageLook look = LookOf(levelNumber);
  if (Camera* cam = Camera::main()) cam->backgroundColor = look.sky;
  if (BackPanel* panel = BackPanel::instance())
    if (auto* sr = panel->GetComponent<SpriteRenderer>()) sr->color = look.panel.WithAlpha(sr->color.a);
  // A machine built from here on is held to the level's longest block.
  if (ObjectBuilder* builder = ObjectBuilder::instance()) builder->longestBlock = level->longestBlock;
  if (LevelLoader* loader = instance()) loader->level_ = std::move(level);
  if (!lastProblem_.empty())
    PlayerNotices::Post("Level " + std::to_string(levelNumber) + " is incomplete: " + Quote::Text(lastProblem_));
  return lastProblem_.empty();
}

void LevelLoader::ClearLevel() {
  Scene* scene = SceneManager::Current();
  if (!scene) return;
  // Inactive pieces too: the tag search of the engine sees only active ones.
  for (SceneObject* o : scene->objects())
    if (o->alive() && o->CompareTag(kLevelShapeTag)) scene->DestroyImmediate(o);
}

}  // namespace cw
