#include "game/LevelLoader.h"

#include "build/ObjectBuilder.h"
#include "camera/CameraController.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/log/Quote.h"
#include "platform/render/Camera.h"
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
    }
  }

  if (changeZoom)
    if (CameraController* cc = CameraController::instance()) {
      cc->transform()->SetPosition(level->cameraPosition);
      const float size = CameraController::UprightSize(level->cameraSize, cc->cam.get());
      if (Camera* cam = cc->cam.get()) cam->orthographicSize = size + kOpeningZoomOut;
      cc->TweenZoom(size);
    }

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
