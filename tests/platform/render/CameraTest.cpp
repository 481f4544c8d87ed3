/*
 * Checks how a camera converts between screen pixels and world units, and which camera counts as
 * the main one. The fixture puts cam at (2, 1, -10) before a test, so expected world points are
 * shifted by (2, 1). Conversions are compared with known points first, then sent there and back at
 * several zooms, and once more after a resize.
 */
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "RenderFixture.h"

namespace cw {
namespace {

class CameraTest : public RenderFixture {
 protected:
  void SetUp() override {
    Open(800, 600, 5);  // 60 pixels per unit, 13.33 x 10 units in view
    cam->transform()->SetPosition({2, 1, -10});
  }
};

TEST_F(CameraTest, MapsKnownPoints) {
  struct Case {
    Vector2 screen, world;
  } cases[] = {
      {{400, 300}, {2, 1}},                   // centre
      {{0, 0}, {2 - 20.0f / 3, -4}},          // bottom-left corner
      {{800, 600}, {2 + 20.0f / 3, 6}},       // top-right corner
      {{460, 240}, {3, 0}},                   // one unit right, one down
      {{400, 600}, {2, 6}},                   // top edge: y grows upwards
  };
  for (const Case& c : cases) {
    // The z passed in is the distance from the camera: 10 from z -10 lands on world z 0. The way
    // back reports it too, so world z 3 gives 13.
    const Vector3 w = cam->ScreenToWorldPoint({c.screen.x, c.screen.y, 10});
    EXPECT_NEAR(w.x, c.world.x, 1e-4f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.y, c.world.y, 1e-4f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(w.z, 0, 1e-5f);
    const Vector3 s = cam->WorldToScreenPoint({c.world.x, c.world.y, 3});
    EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
    EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
    EXPECT_NEAR(s.z, 13, 1e-5f);
  }
}

TEST_F(CameraTest, RoundTripsAtAnyZoomAndAfterResize) {
  const Vector3 pts[] = {{0, 0, 0}, {-123.5f, 47.25f, 2}, {1e3f, -1e3f, -1}, {0.001f, 0.002f, 0}};
  for (float size : {0.5f, 5.0f, 15.0f, 200.0f}) {
    cam->orthographicSize = size;
    for (const Vector3& p : pts) {
      const Vector3 back = cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p));
      // The tolerance grows with the coordinate, as float precision does: 0.001 near zero, 1 at
      // 1000.
      EXPECT_NEAR(back.x, p.x, 1e-3f * std::max(1.0f, std::fabs(p.x)));
      EXPECT_NEAR(back.y, p.y, 1e-3f * std::max(1.0f, std::fabs(p.y)));
    }
  }
  // A wider window shows more world sideways, the same height.
  cam->orthographicSize = 5;
  Display::Resize(1200, 600);
  EXPECT_FLOAT_EQ(cam->aspect(), 2.0f);
  const Vector3 left = cam->ScreenToWorldPoint({0, 0, 0});
  EXPECT_NEAR(left.x, 2 - 10, 1e-4f);
  EXPECT_NEAR(left.y, -4, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndFollowsEnabling) {
  SceneObject* other = scene->CreateObject("Other Camera");
  Camera* second = other->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), second);
  // Leaves just the disabled camera, which must not be returned as a fallback.
  scene->DestroyImmediate(other);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::main(), cam);
  SceneManager::Unload();
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace cw
