#pragma once
// A headless scene with a drawing surface, and a pointer driven frame by frame as a player would.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Display.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace cw {

class UITestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Display::Open(1280, 720, true, "ui test", nullptr));
    Engine::ResetClock();
    Input::Reset();
    scene = SceneManager::SetEmpty();
  }
  void TearDown() override {
    SceneManager::Unload();
    Input::Reset();
    Display::Close();
  }

  /// One frame; `feed` runs where the app applies events and scripts.
  void Frame(const std::function<void()>& feed = {}) {
    Input::BeginFrame();
    if (feed) feed();
    Engine::Frame(1.0f / 60);
  }
  void MouseDown(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, true);
    });
  }
  void MouseMove(Vector2 p) { Frame([p] { Input::SetMousePosition(p); }); }
  void MouseUp(Vector2 p) {
    Frame([p] {
      Input::SetMousePosition(p);
      Input::SetMouseButton(0, false);
    });
  }
  /// Moves in `steps` frames along a straight line.
  void MouseDrag(Vector2 from, Vector2 to, int steps) {
    for (int i = 1; i <= steps; ++i) MouseMove(Vector2::Lerp(from, to, float(i) / float(steps)));
  }

  Canvas* MakeCanvas(const char* name = "Canvas", int order = 0) {
    Canvas* c = scene->CreateObject(name)->AddComponent<Canvas>();
    c->sortingOrder = order;
    return c;
  }
  RectTransform* MakeRect(Transform* parent, const char* name, Vector2 anchor, Vector2 pos, Vector2 size) {
    RectTransform* rt = scene->CreateObject(name, parent)->AddComponent<RectTransform>();
    rt->Place(anchor, pos, size);
    return rt;
  }

  Scene* scene = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float eps = 0.01f) {
  EXPECT_NEAR(r.x, x, eps);
  EXPECT_NEAR(r.y, y, eps);
  EXPECT_NEAR(r.width, w, eps);
  EXPECT_NEAR(r.height, h, eps);
}

}  // namespace cw
