#pragma once
// A headless 800x600 frame, an empty scene with a main camera (size 5 at the origin, so 60 pixels
// per unit and screen (400, 300) over world (0, 0)), and a player's pointer driven over frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "core/InputEventData.h"
#include "core/InputSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"

namespace cw {

/// Records the "OnInput" stream as "onDown 1.00,-0.50".
struct InputRecorder {
  std::vector<std::string> events;
  void OnInput(const std::any& a) {
    const auto* e = std::any_cast<InputEventData>(&a);
    ASSERT_NE(e, nullptr);
    static const char* kNames[] = {"onUp", "onDown", "onMove", "onAfterDown"};
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s %.2f,%.2f", kNames[int(e->type)], e->position.x, e->position.y);
    events.emplace_back(buf);
  }
};

class PointerFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    ASSERT_TRUE(Display::Open(800, 600, true, "test", nullptr));
    Engine::ResetClock();
    EventManager::Clear();
    Input::Reset();
    scene = SceneManager::SetEmpty();
    SceneObject* o = scene->CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition({0, 0, -10});
    cam = o->AddComponent<Camera>();
    cam->orthographicSize = 5;
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    Display::Close();
    Input::Reset();
    EventManager::Clear();
  }

  /// One frame as the app runs it: a new input frame, the player's input, then the engine.
  void Frame(const std::function<void()>& feed = {}) {
    Input::BeginFrame();
    if (feed) feed();
    Engine::Frame(kDt);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // One frame each, positions in pixels.
  void MouseDown(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void MouseMove(Vector2 p) {
    Frame([p] { Input::SetMousePosition(p); });
  }
  void MouseUp(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }
  void TouchDown(int id, Vector2 p) {
    Frame([=] { Input::SetTouch(id, TouchPhase::Began, p); });
  }
  void TouchMove(int id, Vector2 p) {
    Frame([=] { Input::SetTouch(id, TouchPhase::Moved, p); });
  }
  void TouchUp(int id, Vector2 p) {
    Frame([=] { Input::SetTouch(id, TouchPhase::Ended, p); });
  }
  /// Several fingers in one frame: {id, phase, position}.
  struct Finger {
    int id;
    TouchPhase phase;
    Vector2 p;
  };
  void Touches(std::vector<Finger> fingers) {
    Frame([&] {
      for (const Finger& f : fingers) Input::SetTouch(f.id, f.phase, f.p);
    });
  }

  /// Pixels over a world point, through the main camera.
  Vector2 Px(Vector2 world) const {
    const Vector3 s = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
  }
  Vector2 World(Vector2 px) const { return InputSystem::ToScreenPosition(px); }

  /// Runs a pointer script, one frame per step: "md x y" / "mm x y" / "mu x y" (mouse down, move,
  /// up), "td id x y" / "tm id x y" / "tu id x y" (touch), "f" (a frame with no change);
  /// "lock" and "unlock" set InputSystem::lockInput before the next step.
  void Run(const std::string& script, InputSystem* input) {
    std::istringstream in(script);
    std::string op;
    while (in >> op) {
      if (op == "lock" || op == "unlock") {
        input->lockInput = op == "lock";
        continue;
      }
      if (op == "f") {
        Frame();
        continue;
      }
      int id = 0;
      float x = 0, y = 0;
      if (op[0] == 't') in >> id;
      in >> x >> y;
      if (op == "md") MouseDown({x, y});
      else if (op == "mm") MouseMove({x, y});
      else if (op == "mu") MouseUp({x, y});
      else if (op == "td") TouchDown(id, {x, y});
      else if (op == "tm") TouchMove(id, {x, y});
      else if (op == "tu") TouchUp(id, {x, y});
      else ADD_FAILURE() << "unknown step " << op;
    }
  }

  Scene* scene = nullptr;
  Camera* cam = nullptr;
};

}  // namespace cw
