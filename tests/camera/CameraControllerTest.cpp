#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "build/ObjectRegion.h"
#include "camera/CameraController.h"
#include "core/ShiftControll.h"
#include "content/Screens.h"
#include "core/PointerFixture.h"
#include "game/GameController.h"
#include "platform/physics/BoxCollider2D.h"
#include "ui/ChainButton.h"
#include "ui/TouchController.h"

namespace cw {
namespace {

constexpr float kEps = 1e-3f;

// A play screen's pointer path: InputSystem, TouchController, and the camera with its controller
// held inside a background panel (centre at the origin unless moved).
class CameraControllerTest : public PointerFixture {
 protected:
  void SetUp() override {
    PointerFixture::SetUp();
    // The pieces of a play screen built by hand start as a screen's start leaves them.
    Screens::Fresh();
    SceneObject* game = scene->CreateObject("GameController");
    input = game->AddComponent<InputSystem>();
    game->AddComponent<TouchController>();
    panelObject = scene->CreateObject("BackPanel");
    panel = panelObject->AddComponent<BoxCollider2D>();
    panel->SetSize({40, 30});
    cc = cam->gameObject()->AddComponent<CameraController>();
    cc->backCollider = panel;
    Frame();  // Start: the controller takes the panel's bounds, the router subscribes
  }
  void TearDown() override {
    PointerFixture::TearDown();
  }
  Vector3 CamPos() const { return cam->transform()->position(); }
  void SetCam(Vector2 p, float size) {
    cam->transform()->SetPosition({p.x, p.y, -10});
    cam->orthographicSize = size;
  }
  /// Makes the panel big enough that the view is never held (pinch arithmetic on its own).
  void WidePanel() {
    panel->SetSize({4000, 4000});
    cc->screenSize = Rect{-2000, -2000, 4000, 4000};
  }

  InputSystem* input = nullptr;
  SceneObject* panelObject = nullptr;
  BoxCollider2D* panel = nullptr;
  CameraController* cc = nullptr;
};

// Panel 40 x 30 centred at the origin; an 800 x 600 frame gives the view an aspect of 4/3.
TEST_F(CameraControllerTest, ClampHoldsTheViewInsideThePanel) {
  struct Case {
    float size;
    Vector3 in, out;
  };
  // Size 5: half view (6.67, 5), so maxX 13.33, maxY 10, minY = -15 + 5 - 2 = -12.
  // Size 50: the view is larger than the panel both ways; it is held at the bottom limit
  // (minY = -15 + 30 = 15) and centred on the axis.
  const Case cases[] = {
      {5, {0, 0, -10}, {0, 0, -10}},        {5, {30, 0, -10}, {13.333f, 0, -10}},
      {5, {-30, 0, -10}, {-13.333f, 0, -10}}, {5, {0, 30, 0}, {0, 10, 0}},
      {5, {0, -30, 3}, {0, -12, 3}},        {5, {0, -11.5f, 0}, {0, -11.5f, 0}},
      {5, {20, 20, 0}, {13.333f, 10, 0}},   {50, {10, 0, 0}, {0, 15, 0}},
      {50, {-10, -40, 0}, {0, 15, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " in " << c.in.x << "," << c.in.y);
    cam->orthographicSize = c.size;
    const Vector3 out = cc->ClampCamera(c.in);
    EXPECT_NEAR(out.x, c.out.x, kEps);
    EXPECT_NEAR(out.y, c.out.y, kEps);
    EXPECT_EQ(out.z, c.out.z);
  }
}

TEST_F(CameraControllerTest, ClampFollowsThePanelPositionAndOffsetVertically) {
  panelObject->transform()->SetPosition({0, 2, 0});
  panel->SetOffset({0, 5});
  cam->orthographicSize = 5;
  // Centre y 7: maxY = 7 + 15 - 5 = 17, minY = 7 - 15 + 3 = -5.
  EXPECT_NEAR(cc->ClampCamera({0, 20, 0}).y, 17, kEps);
  EXPECT_NEAR(cc->ClampCamera({0, -10, 0}).y, -5, kEps);
  EXPECT_NEAR(cc->maxY, 17, kEps);
  EXPECT_NEAR(cc->minY, -5, kEps);
}

// Dragging empty space keeps the grabbed world point under the pointer until a limit holds the view.
TEST_F(CameraControllerTest, DragOnEmptySpacePansTheView) {
  struct Case {
    bool touch;
    Vector2 to;  // pixels; the press is at the screen centre, over the world origin
    float camX;  // where the view ends
  };
  const Case cases[] = {
      {false, {500, 300}, -100.0f / 60},
      {true, {500, 300}, -100.0f / 60},
      {true, {400, 240}, 0},
      {false, {1400, 300}, -13.333f},  // held by the left limit
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.touch ? "touch" : "mouse") << " to " << c.to.x << "," << c.to.y);
    SetCam({0, 0}, 5);
    if (c.touch) {
      TouchDown(0, {400, 300});
      TouchMove(0, (Vector2{400, 300} + c.to) * 0.5f);
      TouchMove(0, c.to);
    } else {
      MouseDown({400, 300});
      MouseMove((Vector2{400, 300} + c.to) * 0.5f);
      MouseMove(c.to);
    }
    EXPECT_NEAR(CamPos().x, c.camX, kEps);
    EXPECT_EQ(CamPos().z, -10);
    if (c.camX > -13) {
      const Vector2 grabbed = World(c.to);
      EXPECT_NEAR(grabbed.x, 0, kEps);
      EXPECT_NEAR(grabbed.y, 0, kEps);
    }
    if (c.touch) {
      TouchUp(0, c.to);
    } else {
      MouseUp(c.to);
    }
    Frames(2);
    EXPECT_EQ(cc->pfnTouchControll, nullptr);
    const Vector3 after = CamPos();
    MouseMove({100, 100});  // a pointer moving without a press moves nothing
    EXPECT_EQ(CamPos(), after);
    Frames(20);  // apart, so that two quick presses are not a double tap
  }
}

// Spreading two fingers by 20 pixels in one frame lowers the size by 20 x max(size / 1000, 0.0256).
TEST_F(CameraControllerTest, PinchZoomArithmetic) {
  WidePanel();
  struct Case {
    float size;
    float spread;  // pixels the distance grows in the pinch frame
    float expected;
  };
  const Case cases[] = {
      {50, 20, 49},          {10, 20, 10 - 0.512f}, {10, -20, 10 + 0.512f},
      {100, 10, 99},         {5.2f, 20, 5},          {199.5f, -20, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " spread " << c.spread);
    SetCam({0, 0}, c.size);
    // Fingers either side of the screen centre: the midpoint stays, so the view does not move.
    TouchDown(0, {300, 300});
    TouchDown(1, {500, 300});  // the pinch starts: nothing moves this frame
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.size);
    Touches({{0, TouchPhase::Moved, {300 - c.spread / 2, 300}}, {1, TouchPhase::Moved, {500 + c.spread / 2, 300}}});
    EXPECT_NEAR(cam->orthographicSize, c.expected, kEps);
    EXPECT_NEAR(CamPos().x, 0, kEps);
    EXPECT_NEAR(CamPos().y, 0, kEps);
    Touches({{0, TouchPhase::Ended, {300 - c.spread / 2, 300}}, {1, TouchPhase::Ended, {500 + c.spread / 2, 300}}});
    Frames(20);
  }
}

TEST_F(CameraControllerTest, PinchKeepsThePointBetweenTheFingersAndPansWithThem) {
  WidePanel();
  SetCam({0, 0}, 20);
  TouchDown(0, {500, 400});
  TouchDown(1, {700, 400});
  const Vector2 between = World({600, 400});
  // Spread about the same midpoint: it stays over the same world point while the size falls.
  Touches({{0, TouchPhase::Moved, {450, 400}}, {1, TouchPhase::Moved, {750, 400}}});
  EXPECT_LT(cam->orthographicSize, 20);
  EXPECT_NEAR(World({600, 400}).x, between.x, kEps);
  EXPECT_NEAR(World({600, 400}).y, between.y, kEps);
  // Both fingers move together by 60 pixels: the world point follows the new midpoint.
  Touches({{0, TouchPhase::Moved, {510, 460}}, {1, TouchPhase::Moved, {810, 460}}});
  EXPECT_NEAR(World({660, 460}).x, between.x, kEps);
  EXPECT_NEAR(World({660, 460}).y, between.y, kEps);
  // Lifting one finger continues as a one-finger pan from where the other one is, without a jump.
  TouchUp(1, {810, 460});
  const Vector3 atLift = CamPos();
  const Vector2 under = World({510, 460});
  Frame();
  EXPECT_EQ(CamPos(), atLift);
  TouchMove(0, {450, 400});
  EXPECT_NEAR(World({450, 400}).x, under.x, kEps);
  EXPECT_NEAR(World({450, 400}).y, under.y, kEps);
}

TEST_F(CameraControllerTest, WheelStepsTheSizeWithinItsRange) {
  struct Case {
    float size, wheel, expected;
  };
  const Case cases[] = {{10, 1, 11}, {10, -1, 9}, {10, 3, 11}, {10, -0.25f, 9}, {10, 0, 10}, {5, -1, 5}, {200, 1, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " wheel " << c.wheel);
    cam->orthographicSize = c.size;
    Frame([&] { Input::AddWheel(c.wheel); });
    EXPECT_FLOAT_EQ(cam->orthographicSize, c.expected);
  }
}

TEST_F(CameraControllerTest, GlidesEaseToTheirTargetsAndEndExactly) {
  SetCam({0, 0}, 10);
  cc->MoveToPosition(100, -50);  // outside the panel: glides are not held
  cc->TweenZoom(30);
  // The first step runs at once: a tenth of the way.
  EXPECT_NEAR(CamPos().x, 10, kEps);
  EXPECT_NEAR(cam->orthographicSize, 12, kEps);
  Frames(10);
  const float part = 1 - std::pow(0.9f, 11.0f);
  EXPECT_NEAR(CamPos().x, 100 * part, 0.01f);
  EXPECT_NEAR(CamPos().y, -50 * part, 0.01f);
  Frames(50);  // past 0.85 s
  EXPECT_EQ(CamPos(), Vector3(100, -50, -10));
  EXPECT_EQ(cam->orthographicSize, 30);
}

TEST_F(CameraControllerTest, DoubleTapTogglesBetweenCloseAndFarZoomWithoutPanning) {
  struct Case {
    float size, expected;
  };
  for (const Case& c : {Case{15, 7}, Case{7, 30}, Case{10, 30}, Case{10.5f, 7}}) {
    SCOPED_TRACE(c.size);
    SetCam({2, 3}, c.size);
    cc->OnDoubleClick();
    Frames(60);
    EXPECT_EQ(cam->orthographicSize, c.expected);
    EXPECT_EQ(CamPos(), Vector3(2, 3, -10));
  }
}

class FixedRegion : public ObjectRegion {
 public:
  explicit FixedRegion(Corners c) : c_(c) {}
  Corners GetCorners() const override { return c_; }

 private:
  Corners c_;
};

// A run frames every part of the machine inside the 800 x 600 frame and out of the controls'
// rectangles, as large as that allows but never closer than size 15.
TEST_F(CameraControllerTest, PlayPositionFramesTheMachineClearOfTheRunControls) {
  struct Case {
    const char* name;
    std::vector<ObjectRegion::Corners> regions;  // left, top, bottom, right
    std::vector<Rect> controls;
  };
  const Rect corner{620, 0, 180, 260};  // a play button and a record button at the bottom right
  const Rect top{0, 520, 800, 80};
  const Case cases[] = {
      {"tall machine", {{-5, 40, -2, 5}}, {}},
      {"tall machine, controls at the top and the corner", {{-5, 40, -2, 5}}, {top, corner}},
      {"wide machine under the corner", {{-100, 3, 0, 90}}, {corner}},
      {"two parts far apart", {{-100, 3, 0, -90}, {10, 30, 6, 20}}, {top, corner, {0, 0, 260, 120}}},
      {"small machine far from the origin", {{101, 105, 101, 106}}, {corner}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<SceneObject*> made;
    for (const auto& k : c.regions) {
      made.push_back(scene->CreateObject("part"));
      made.back()->AddComponent<FixedRegion>(k);
    }
    cc->runControls = [&c] { return c.controls; };
    SetCam({0, 0}, 10);
    cc->SetPlayPosition();
    Frames(60);
    EXPECT_GE(cam->orthographicSize, 15 - kEps);
    for (const auto& k : c.regions) {
      const Vector3 a = cam->WorldToScreenPoint({k.x, k.z, 0});
      const Vector3 b = cam->WorldToScreenPoint({k.w, k.y, 0});
      EXPECT_TRUE(a.x >= 0 && a.y >= 0 && b.x <= 800 && b.y <= 600) << a.x << "," << a.y << " " << b.x << "," << b.y;
      for (const Rect& r : c.controls)
        EXPECT_FALSE(a.x < r.x + r.width && r.x < b.x && a.y < r.y + r.height && r.y < b.y)
            << "under " << r.x << "," << r.y;
    }
    for (SceneObject* o : made) scene->DestroyImmediate(o);
  }
  cc->runControls = {};
}

// The fit uses the room the controls leave: a band on one side moves the view's middle, and a
// machine that fills the free room fills it exactly.
TEST_F(CameraControllerTest, FitClearUsesTheFreeRoom) {
  Vector2 at;
  float size = 0;
  CameraController::FitClear({-5, -5, 10, 10}, 800, 600, {}, &at, &size);
  EXPECT_NEAR(at.x, 0, kEps);
  EXPECT_NEAR(at.y, 0, kEps);
  EXPECT_NEAR(size, 5, kEps);
  // A band 192 px wide on the right (200 with the gap): 600 px free across, the middle at 300.
  CameraController::FitClear({-5, -5, 10, 10}, 800, 600, {{608, 0, 192, 600}}, &at, &size);
  EXPECT_NEAR(size, 5, kEps);  // 60 px a unit
  EXPECT_NEAR(at.x, 100.0f / 60, kEps);
  EXPECT_NEAR(at.y, 0, kEps);
}

// While a part is manipulated a second finger pans the view; the drag position (input position
// plus fullShift) stays on the same world point, and a lifted second finger can grab again.
TEST_F(CameraControllerTest, SecondFingerShiftsTheViewDuringAManipulation) {
  SetCam({0, 0}, 5);
  Frame([] { Input::SetTouch(0, TouchPhase::Began, {400, 300}); });  // the first finger holds a part
  cc->enableShiftControl(true);
  const Vector2 drag0 = input->curPosition() + ShiftControll::fullShift;
  TouchDown(1, {600, 300});
  EXPECT_EQ(ShiftControll::fullShift, Vector2(0, 0));
  TouchMove(1, {660, 300});  // one unit right: the view moves one unit left
  EXPECT_NEAR(CamPos().x, -1, kEps);
  TouchMove(1, {660, 420});
  EXPECT_NEAR(CamPos().y, -2, kEps);
  EXPECT_NEAR(ShiftControll::fullShift.x, 1, kEps);
  EXPECT_NEAR(ShiftControll::fullShift.y, 2, kEps);
  Vector2 drag = input->curPosition() + ShiftControll::fullShift;
  EXPECT_NEAR(drag.x, drag0.x, kEps);
  EXPECT_NEAR(drag.y, drag0.y, kEps);
  // Lift the second finger and put it down far away: it grabs there, the view does not jump.
  TouchUp(1, {660, 420});
  Frame();
  const Vector3 before = CamPos();
  TouchDown(1, {100, 100});
  EXPECT_EQ(CamPos(), before);
  TouchMove(1, {40, 100});
  EXPECT_NEAR(CamPos().x, before.x + 1, kEps);
  EXPECT_NEAR(ShiftControll::fullShift.x, 0, kEps);
  drag = input->curPosition() + ShiftControll::fullShift;
  EXPECT_NEAR(drag.x, drag0.x, kEps);
  // The finger lifts: shift control goes off and the next manipulation starts from zero.
  cc->enableShiftControl(false);
  Frame();
  EXPECT_EQ(cc->pfnTouchControll, nullptr);
  cc->enableShiftControl(true);
  EXPECT_EQ(ShiftControll::fullShift, Vector2(0, 0));
}

TEST_F(CameraControllerTest, ChainModePansWithTheSecondFinger) {
  WidePanel();
  SetCam({0, 0}, 5);
  // Chain mode as its button sets it.
  scene->CreateObject("ChainButton")->AddComponent<ChainButton>()->ChainMode(true);
  // The first finger is drawing a chain (no camera routine); the second one pans.
  Frame([] { Input::SetTouch(0, TouchPhase::Began, {400, 300}); });
  cc->pfnTouchControll = nullptr;
  TouchDown(1, {600, 300});
  TouchMove(1, {540, 300});
  EXPECT_NEAR(CamPos().x, 1, kEps);
  TouchUp(1, {540, 300});
  Frames(2);
  EXPECT_EQ(cc->pfnTouchControll, nullptr);
}

}  // namespace
}  // namespace cw
