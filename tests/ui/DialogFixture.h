#pragma once
// A headless play screen (a small frame by default, to keep the software drawing quick) as the dialogs meet it: a main camera, the input sampler, one
// canvas, and a pointer driven frame by frame as a player would.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UIFactory.h"

namespace cw {

class DialogFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    ASSERT_TRUE(Display::Open(int(frame.x), int(frame.y), true, "dialogs", nullptr));
    Engine::ResetClock();
    EventManager::Clear();
    Input::Reset();
    scene = SceneManager::SetEmpty();
    SceneObject* cam = scene->CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera = cam->AddComponent<Camera>();
    input = scene->CreateObject("InputSystem")->AddComponent<InputSystem>();
    canvas = UIFactory::CreateCanvas(scene, "Canvas");
    EventManager::Subscribe(InputSystem::eOnInput, EventManager::dfnObj(this, &DialogFixture::OnInput));
  }
  void TearDown() override {
    EventManager::Clear();
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    Input::Reset();
    Display::Close();
  }

  /// One frame as the app runs it: a new input frame, the player's input, then the engine.
  void Frame(const std::function<void()>& feed = {}) {
    Input::BeginFrame();
    if (feed) feed();
    Engine::Frame(kDt);
  }
  /// Runs frames for `s` seconds of game time.
  void Wait(float s) {
    const int n = int(s / kDt + 0.5f);
    for (int i = 0; i < n; ++i) Frame();
  }
  void MouseDown(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void MouseUp(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }
  /// Press and release over two frames.
  void Click(Vector2 p) {
    MouseDown(p);
    MouseUp(p);
  }
  /// Screen centre of the active control named `name`; fails the test when there is none.
  Vector2 Where(const std::string& name) {
    CanvasSystem::Current()->Layout();
    Vector2 p;
    EXPECT_TRUE(CanvasSystem::FindControlCenter(name, &p)) << name;
    return p;
  }
  void OnInput(const std::any&) { ++inputEvents; }

  /// Frame size in pixels; set before SetUp runs.
  Vector2 frame{640, 360};
  Scene* scene = nullptr;
  Camera* camera = nullptr;
  InputSystem* input = nullptr;
  Canvas* canvas = nullptr;
  /// "OnInput" events published since the start (what reaches the play screen).
  int inputEvents = 0;
};

}  // namespace cw
