#pragma once
// A headless frame, an empty scene and a main camera for drawing tests.
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/Image.h"

namespace cw {

class RenderFixture : public ::testing::Test {
 protected:
  /// Frame of w x h pixels; the camera shows `orthoSize` units above and below its centre.
  void Open(int w, int h, float orthoSize, Color background = Color::black()) {
    ASSERT_TRUE(Display::Open(w, h, true, "test", nullptr));
    Engine::ResetClock();
    scene = SceneManager::SetEmpty();
    SceneObject* o = scene->CreateObject("Main Camera");
    o->SetTag("MainCamera");
    o->transform()->SetPosition({0, 0, -10});
    cam = o->AddComponent<Camera>();
    cam->orthographicSize = orthoSize;
    cam->backgroundColor = background;
  }
  void TearDown() override {
    SceneManager::Unload();
    Display::Close();
  }
  /// Draws one frame the way the app does and reads it back.
  Image DrawFrame() {
    Display::BeginFrame(Color::black());
    Engine::Frame(1.0f / 60);
    return Display::ReadPixels();
  }
  /// Pixel at screen coordinates (origin bottom-left).
  static const uint8_t* Px(const Image& img, int x, int y) { return img.at(x, img.height() - 1 - y); }
  Scene* scene = nullptr;
  Camera* cam = nullptr;
};

}  // namespace cw
