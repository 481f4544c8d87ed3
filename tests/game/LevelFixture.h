#pragma once
// The real PlayScene playing a level from the test layouts in tests/game/levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/Screens.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "game/LevelLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/resources/Resources.h"

namespace cw {

class LevelFixture : public ::testing::Test {
 protected:
  static std::string FixtureRoot() { return std::string(COGWORK_ASSETS_DIR) + "/../tests/game/levels"; }

  void SetUp() override {
    ASSERT_TRUE(Display::Open(1280, 720, true, "test", nullptr));
    EventManager::Clear();
    Input::Reset();
    Engine::ResetClock();
    Log::SetQuiet(true);
    Resources::SetRoot(FixtureRoot());
    Screens::RegisterAll();
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    Resources::SetRoot("");
    EventManager::Clear();
    Input::Reset();
    Log::SetQuiet(false);
    Display::Close();
  }

  /// Opens the play screen on level `level` (0: none) and runs its first frame.
  void Open(int level) {
    if (level > 0) Screens::SetLaunch(level, false);
    ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
    scene = SceneManager::Current();
    Frames(1);
  }

  void Frames(int n, const std::function<void()>& feed = {}) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      if (feed) feed();
      Display::BeginFrame(Color::black());
      Engine::Frame(1.0f / 60);
    }
  }

  /// Every object tagged as a layout piece, active or not, in creation order.
  std::vector<SceneObject*> Pieces() const {
    std::vector<SceneObject*> out;
    for (SceneObject* o : scene->objects())
      if (o->CompareTag(LevelLoader::kLevelShapeTag)) out.push_back(o);
    return out;
  }

  SceneObject* Piece(const std::string& prefab) const {
    for (SceneObject* o : Pieces())
      if (o->templateName() == "Prefabs/Figures/" + prefab) return o;
    return nullptr;
  }

  Scene* scene = nullptr;
};

}  // namespace cw
