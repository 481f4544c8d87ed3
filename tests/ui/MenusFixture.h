#pragma once
// The game's screens on a fresh preference store, driven the way a player drives them: find a
// control by name, press and release it over frames, wait for fades and slides. Without a frame
// (the default) nothing is drawn and the screens lay out at 1280 x 720, which keeps the many
// frames of glides and slides quick; tests of pictures open a frame of their size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/Screens.h"
#include "core/EventManager.h"
#include "game/GameController.h"
#include "game/GameManager.h"
#include "game/PlayerData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/ui/CanvasSystem.h"

namespace cw {

class MenusFixture : public ::testing::Test {
 protected:

  void SetUp() override {
    if (frame.x > 0) {
      ASSERT_TRUE(Display::Open(int(frame.x), int(frame.y), true, "menus", nullptr));
    }
    EventManager::Clear();
    Input::Reset();
    Engine::ResetClock();
    PlayerData::Reset();
    ASSERT_TRUE(PreferenceStore::Open(tmp / "prefs.db"));
    Screens::RegisterAll();
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    PlayerData::Reset();
    PreferenceStore::Close();
    EventManager::Clear();
    Input::Reset();
    if (Display::isOpen()) Display::Close();
    Log::SetQuiet(false);
  }

  /// Loads a screen now and runs its first frame.
  void Open(const std::string& name) {
    ASSERT_TRUE(SceneManager::LoadNow(name));
    Frames(1);
  }
  std::string Current() const {
    Scene* s = SceneManager::Current();
    return s ? s->name() : "";
  }

  void Frames(int n, const std::function<void()>& feed = {}) {
    for (int i = 0; i < n; ++i) {
      Input::BeginFrame();
      if (feed) feed();
      if (Display::isOpen()) Display::BeginFrame(Color::black());
      Engine::Frame(dt);
    }
  }
  void Wait(float seconds) { Frames(int(seconds / dt + 0.5f)); }

  /// Screen centre of the active control `name`; fails the test when there is none.
  Vector2 Where(const std::string& name) {
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    Vector2 p;
    EXPECT_TRUE(CanvasSystem::FindControlCenter(name, &p)) << "no control " << name << " on " << Current();
    return p;
  }
  void Down(Vector2 p) {
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void Move(Vector2 p) { Frames(1, [p] { Input::SetMousePosition(p); }); }
  void Up(Vector2 p) {
    Frames(1, [p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }
  /// A tap on the control `name`, as a finger would: down, then up a frame later.
  void Press(const std::string& name) {
    const Vector2 p = Where(name);
    Move(p);
    Down(p);
    Up(p);
  }
  /// A swipe from `from` by `by` pixels over `steps` frames.
  void Swipe(Vector2 from, Vector2 by, int steps = 12) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + by * (float(i) / float(steps)));
    Up(from + by);
  }

  /// The progress as a player who has played a while left it: stored before the game reads it.
  static void Store(const std::string& key, int value) {
    PreferenceStore::SetInt(key, value);
    PreferenceStore::Save();
  }

  /// Frame size in pixels, none by default; set before SetUp runs.
  Vector2 frame{0, 0};
  /// Seconds per frame. Tests that draw may take fewer, longer frames: physics still steps at
  /// its fixed rate and every tween and routine runs on game time.
  float dt = 1.0f / 60;
  ScopedTempDir tmp;
};

}  // namespace cw
