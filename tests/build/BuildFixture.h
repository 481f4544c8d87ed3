#pragma once
// A headless play field for build-object tests: an 800x600 frame, a main camera (size 5 at the
// origin: 60 pixels per unit, screen (400, 300) over world (0, 0)) with its controller, the game
// controller with input, factory and touch routing beside it, and the templates registered.
// The player's pointer is driven over frames the way the app does it.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "build/BuildObject.h"
#include "build/BuildObjectType.h"
#include "build/ObjectBuilder.h"
#include "camera/CameraController.h"
#include "content/templates/BuildObjectTemplates.h"
#include "core/EventManager.h"
#include "core/InputSystem.h"
#include "game/GameController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "ui/TouchController.h"

namespace cw {

/// Records the kinds published with one factory event, in order.
struct KindRecorder {
  std::vector<BuildObjectType> kinds;
  void On(const std::any& a) {
    const auto* t = std::any_cast<BuildObjectType>(&a);
    ASSERT_NE(t, nullptr) << "the event carries a BuildObjectType";
    kinds.push_back(*t);
  }
};

class BuildFixture : public ::testing::Test {
 protected:
  static constexpr float kDt = 1.0f / 60;

  void SetUp() override {
    Log::SetQuiet(true);
    ASSERT_TRUE(Display::Open(800, 600, true, "test", nullptr));
    Engine::ResetClock();
    EventManager::Clear();
    Input::Reset();
    BuildObjectTemplates::RegisterAll();
    scene = SceneManager::SetEmpty();

    SceneObject* camObj = scene->CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform()->SetPosition({0, 0, -30});
    cam = camObj->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cameraController = camObj->AddComponent<CameraController>();

    SceneObject* gcObj = scene->CreateObject("GameController");
    {
      BuildScope build(scene);
      gc = gcObj->AddComponent<GameController>();
      gc->isSanboxScene = true;  // builds nothing of its own when the scene starts
      input = gcObj->AddComponent<InputSystem>();
      builder = gcObj->AddComponent<ObjectBuilder>();
      touch = gcObj->AddComponent<TouchController>();
    }
    ObjectBuilder::SetSelectedObject(nullptr);
    Frame();  // Start of everything
  }
  void TearDown() override {
    SceneManager::Unload();
    SceneManager::ClearPersistent();  // the kept sound manager ends with the test, as with a run
    Display::Close();
    Input::Reset();
    EventManager::Clear();
    Log::SetQuiet(false);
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

  // The mouse, at world points; one frame each.
  void Press(Vector2 world) {
    const Vector2 p = Px(world);
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void Drag(Vector2 world) {
    const Vector2 p = Px(world);
    Frame([p] { Input::SetMousePosition(p); });
  }
  void Release(Vector2 world) {
    const Vector2 p = Px(world);
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }

  /// Pixels over a world point, through the main camera.
  Vector2 Px(Vector2 world) const {
    const Vector3 s = cam->WorldToScreenPoint(Vector3{world.x, world.y, 0});
    return {s.x, s.y};
  }

  /// A new object of the kind, as the factory makes it at the pointer's last position.
  BuildObject* Make(BuildObjectType type, Vector2 at = {0, 0}) {
    input->touchPosition(Px(at));
    return builder->Build(type);
  }

  Scene* scene = nullptr;
  Camera* cam = nullptr;
  CameraController* cameraController = nullptr;
  GameController* gc = nullptr;
  InputSystem* input = nullptr;
  ObjectBuilder* builder = nullptr;
  TouchController* touch = nullptr;
};

}  // namespace cw
