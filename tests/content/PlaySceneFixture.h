#pragma once
// The real PlayScene in a headless frame, driven frame by frame with pointer input.
#include <gtest/gtest.h>

#include <functional>

#include "build/BuildObject.h"
#include "build/BuildObjectType.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "game/PlayerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/store/PreferenceStore.h"
#include "core/PlayState.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/RectTransform.h"

namespace cw {

class PlaySceneFixture : public ::testing::Test {
 protected:
  /// Set before SetUp: the level (and pack) the play screen starts with; none by default.
  PlayState::Handoff launch;
  void SetUp() override {
    ASSERT_TRUE(Display::Open(1280, 720, true, "test", nullptr));
    EventManager::Clear();
    Input::Reset();
    Engine::ResetClock();
    // A store of its own: a machine stored by an earlier test's run is not rebuilt here.
    PlayerData::Reset();
    ASSERT_TRUE(PreferenceStore::Open(StoreFile()));
    Screens::RegisterAll();
    // The level a fixture plays comes as a screen change hands it over.
    if (launch.level > 0) PlayState::HandOff(launch);
    ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
    scene = SceneManager::Current();
    Frames(1);
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    PlayerData::Reset();
    PreferenceStore::Close();
    EventManager::Clear();
    Input::Reset();
    Display::Close();
  }

  /// Frames the way the app runs them; `feed` runs where the app applies events and scripts.
  void Frames(int n, const std::function<void()>& feed = {}) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      if (feed) feed();
      Display::BeginFrame(Color::black());
      Engine::Frame(1.0f / 60);
    }
  }

  /// A new part of the kind with its root at `pos` (z as the factory gave it).
  BuildObject* Place(BuildObjectType type, Vector2 pos) {
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (!b) return nullptr;
    const float z = b->transform()->position().z;
    b->transform()->SetPosition({pos.x, pos.y, z});
    b->gameObject()->SendMessage("UnselectedView");
    return b;
  }

  /// Mouse down and up over a screen point, one frame each, as a player's tap.
  void Tap(Vector2 screen) {
    Frames(1, [screen] { Input::SetMousePosition(screen); });
    Frames(1, [] { Input::SetMouseButton(0, true); });
    Frames(1, [] { Input::SetMouseButton(0, false); });
  }

  // The player's pointer at world points, one frame each.
  static Vector2 Px(Vector2 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  void Press(Vector2 world) {
    const Vector2 p = Px(world);
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void Drag(Vector2 world) {
    const Vector2 p = Px(world);
    Frames(1, [p] { Input::SetMousePosition(p); });
  }
  void Release(Vector2 world) {
    const Vector2 p = Px(world);
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }

  void PressPlayButton() {
    SceneObject* button = scene->Find("PlayButton");
    ASSERT_NE(button, nullptr);
    Tap(button->GetComponent<RectTransform>()->screenCenter());
  }

  /// The store the test plays on, opened afresh before the screen loads.
  virtual std::string StoreFile() const { return storeDir / "prefs.db"; }

  Scene* scene = nullptr;
  ScopedTempDir storeDir;
};

}  // namespace cw
