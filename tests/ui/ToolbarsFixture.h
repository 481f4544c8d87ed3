#pragma once
// The real PlayScene in a headless frame, with the mouse driven over frames the way a player
// uses the tools strip and the toolbars. A test may choose a level to play before SetUp.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "build/BuildObject.h"
#include "build/BuildObjectType.h"
#include "build/ObjectBuilder.h"
#include "content/Screens.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "game/PlayerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"
#include "platform/resources/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/CanvasSystem.h"
#include "ui/PlaySceneToolbars.h"
#include "ui/ToolsButton.h"

namespace cw {

class ToolbarsFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    Log::SetQuiet(true);
    ASSERT_TRUE(Display::Open(int(frame.x), int(frame.y), true, "toolbars", nullptr));
    EventManager::Clear();
    Input::Reset();
    Engine::ResetClock();
    // A store of its own: a machine stored by an earlier test's run is not rebuilt here.
    PlayerData::Reset();
    ASSERT_TRUE(PreferenceStore::Open(storeDir / "prefs.db"));
    if (!levelJson.empty()) {
      std::filesystem::create_directories(assets.path() / "Levels");
      std::ofstream(assets.path() / "Levels" / "Level1.json") << levelJson;
      Resources::SetRoot(assets.path().string());
      Screens::SetLaunch(1, false);
    } else if (levelNumber > 0) {
      Screens::SetLaunch(levelNumber, false);
    }
    Screens::RegisterAll();
    ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
    scene = SceneManager::Current();
    Frames(2);
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    PlayerData::Reset();
    PreferenceStore::Close();
    Resources::SetRoot("");
    EventManager::Clear();
    Input::Reset();
    Display::Close();
    Log::SetQuiet(false);
  }

  /// Frames the way the app runs them; `feed` runs where the app applies input.
  void Frames(int n, const std::function<void()>& feed = {}) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      if (feed) feed();
      Display::BeginFrame(Color::black());
      Engine::Frame(kDt);
    }
  }
  void Wait(float seconds) { Frames(int(seconds / kDt + 0.5f)); }

  // The mouse, in screen pixels (origin bottom-left); one frame each.
  void Down(Vector2 p) {
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void Move(Vector2 p) {
    Frames(1, [p] { Input::SetMousePosition(p); });
  }
  void Up(Vector2 p) {
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }
  /// A drag in `steps` frames from the press point to `to`, still held.
  void DragTo(Vector2 from, Vector2 to, int steps = 8) {
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
  }
  void Tap(Vector2 p) {
    Move(p);
    Down(p);
    Up(p);
  }
  void Tap(const std::string& control) { Tap(Where(control)); }

  /// Screen centre of the active control named `name`; fails the test when there is none.
  Vector2 Where(const std::string& name) {
    CanvasSystem::Current()->Layout();
    Vector2 p;
    EXPECT_TRUE(CanvasSystem::FindControlCenter(name, &p)) << name;
    return p;
  }
  bool Shown(const std::string& name) const {
    SceneObject* o = scene->Find(name);
    return o && o->activeInHierarchy();
  }

  /// Pixels over a world point, and back.
  static Vector2 Px(Vector2 world) {
    const Vector3 s = Camera::main()->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
  }
  static Vector2 World(Vector2 screen) { return InputSystem::ToScreenPosition(screen); }
  /// Screen pixels per world unit at the current zoom.
  static float PixelsPerUnit() { return Px({1, 0}).x - Px({0, 0}).x; }

  ToolsButton* Tool(BuildObjectType type) const {
    SceneObject* o = scene->Find(PlaySceneToolbars::ToolName(type));
    return o ? o->GetComponent<ToolsButton>() : nullptr;
  }
  /// Build objects of a kind in the scene.
  int Count(BuildObjectType type) const {
    int n = 0;
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>())
      if (b->type == type) ++n;
    return n;
  }
  /// Presses a part button, pulls `worldPull` away from it and keeps holding.
  void PullOut(BuildObjectType type, Vector2 worldPull) {
    const Vector2 from = Where(PlaySceneToolbars::ToolName(type));
    Move(from);
    Down(from);
    DragTo(from, from + worldPull * PixelsPerUnit());
  }

  void Save(const char* file) {
    const Image img = Display::ReadPixels();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(img.SavePng(file));
  }

  /// Frame size in pixels and the level to play (an asset of its own, or one of the game's by
  /// number); set before SetUp runs.
  Vector2 frame{1280, 720};
  std::string levelJson;
  int levelNumber = 0;
  ScopedTempDir assets;
  Scene* scene = nullptr;
  ScopedTempDir storeDir;
};

}  // namespace cw
