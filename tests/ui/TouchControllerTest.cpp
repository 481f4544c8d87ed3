/*
 * Drives the touch router with simulated mouse presses and fingers, and checks who receives each
 * press: a control on the GUI canvas, a build object's handle or the camera. Handles report
 * through their root into the shared `touched` log, while a non-null `pfnTouchControll` shows that
 * the camera holds the press. The double-tap tests rest on frame counts, so the waits between taps
 * are part of what they check. The last test repeats the routing on the loaded play screen, with a
 * real block and two fingers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/App.h"
#include "build/BuildObject.h"
#include "build/Layers.h"
#include "build/ObjectBuilder.h"
#include "build/Touchable.h"
#include "camera/CameraController.h"
#include "core/ShiftControll.h"
#include "content/Screens.h"
#include "core/PointerFixture.h"
#include "game/GameController.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/TouchController.h"

namespace cw {
namespace {

/// Stands in for a build object's root: notes every "OnTouch" its handles send.
class TouchedRoot : public Component {
 public:
  // The log is borrowed, not owned, so it has to outlive every press that can reach this root.
  explicit TouchedRoot(std::vector<std::string>* log) : log_(log) {
    Answer("OnTouch", [this](const Arg& a) {
      // The pointer form of any_cast yields null on another type instead of throwing, so a wrong
      // payload adds " without state" to the entry and fails the comparison of names.
      log_->push_back(gameObject()->name() + (std::any_cast<StateFunctions>(&a) ? "" : " without state"));
    });
  }

 private:
  std::vector<std::string>* log_;
};

class TouchControllerTest : public PointerFixture {
 protected:
  void SetUp() override {
    // Has to come first: the inherited `scene` and `cam` are used right below.
    PointerFixture::SetUp();
    SceneObject* game = scene->CreateObject("GameController");
    input = game->AddComponent<InputSystem>();
    gc = game->AddComponent<GameController>();
    router = game->AddComponent<TouchController>();
    cc = cam->gameObject()->AddComponent<CameraController>();
    Frame();  // Start: the router subscribes and makes its double-tap detector
  }

  /// A build object's root with one square handle of side `side` centred on `at`.
  SceneObject* Handle(const std::string& name, int priority, Vector3 at, float side = 1) {
    // The listener sits on the root, the collider and Touchable on its child, so a log entry
    // proves that the press was passed from the handle to its root.
    SceneObject* root = scene->CreateObject(name);
    root->AddComponent<TouchedRoot>(&touched);
    SceneObject* h = scene->CreateObject(name + " body", root->transform());
    h->transform()->SetPosition(at);
    h->AddComponent<BoxCollider2D>()->SetSize({side, side});
    h->AddComponent<Touchable>()->priority = priority;
    return root;
  }
  void Tap(Vector2 px, int pressFrames) {
    MouseDown(px);
    // The release takes up the last frame of the press: a tap of 9 frames waits 8 here.
    Frames(pressFrames - 1);
    MouseUp(px);
  }

  InputSystem* input = nullptr;
  GameController* gc = nullptr;
  TouchController* router = nullptr;
  CameraController* cc = nullptr;
  // Names of the touched roots in order of arrival. It keeps growing over several taps, so loops
  // clear it before each case.
  std::vector<std::string> touched;
};

TEST_F(TouchControllerTest, PressGoesToTheHighestPriorityThenTheNearestHandle) {
  struct Case {
    int prioA;
    float zA;
    int prioB;
    float zB;
    const char* winner;
  };
  const int lo = Layers::touthPriorityLow, hi = Layers::touthPriorityHigh;
  const Case cases[] = {
      {lo, 0, hi, 0, "B"},    {hi, 0, lo, -5, "A"},  // high beats nearer
      {lo, -1, lo, 0, "A"},   {lo, 2, lo, -3, "B"},  // equal: the smaller z
      {hi, 3, hi, 2, "B"},    {lo, 0.5f, lo, 0.5f, "A"},  // a tie keeps the first found
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.prioA << "@" << c.zA << " vs " << c.prioB << "@" << c.zB);
    SceneObject* a = Handle("A", c.prioA, {0, 0, c.zA});
    SceneObject* b = Handle("B", c.prioB, {0.3f, 0, c.zB});
    touched.clear();
    // With side 1, A covers x from -0.5 to 0.5 and B from -0.2 to 0.8. A press at 0.1 lies on
    // both, which leaves only priority and z to decide.
    Tap(Px({0.1f, 0}), 3);
    // Comparing the whole log also proves that the loser heard nothing and the winner heard it
    // once.
    EXPECT_EQ(touched, std::vector<std::string>{c.winner});
    EXPECT_EQ(cc->pfnTouchControll, nullptr);  // the camera did not get the press
    // Both handles must be gone before the next case puts its own pair in the same places.
    scene->DestroyImmediate(a);
    scene->DestroyImmediate(b);
    Frame();
  }
}

TEST_F(TouchControllerTest, PressOnAControlReachesNeitherObjectsNorTheCamera) {
  // A control on the controls canvas, and a picture on another canvas that is not asked.
  auto control = [this](const char* canvasName, Vector2 anchor) {
    SceneObject* canvas = scene->CreateObject(canvasName);
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    SceneObject* c = scene->CreateObject("control", canvas->transform());
    c->AddComponent<RectTransform>()->Place(anchor, {0, 0}, {120, 120});
    c->AddComponent<UIImage>();
    return std::pair{canvas, c->GetComponent<RectTransform>()};
  };
  auto [gui, button] = control("GUICanvas", {0.25f, 0.5f});
  auto [hud, picture] = control("HudCanvas", {0.75f, 0.5f});
  // The two canvases are built alike; being named here is the only thing that sets the first one
  // apart.
  router->GUICanvas = gui;
  Frame();  // layout
  const Vector2 onButton = button->screenCenter(), onPicture = picture->screenCenter();
  // The centres are turned into world points so that each handle lies exactly beneath its control
  // and would get the press if the control let it through.
  const Vector2 a = World(onButton), b = World(onPicture);
  Handle("under the button", Layers::touthPriorityLow, {a.x, a.y, 0});
  Handle("under the picture", Layers::touthPriorityLow, {b.x, b.y, 0});

  Tap(onButton, 3);
  EXPECT_TRUE(touched.empty());
  EXPECT_EQ(cc->pfnTouchControll, nullptr);
  // 20 frames are a third of a second, longer than the 0.2 s double-tap limit, so the next tap
  // stands alone.
  Frames(20);
  Tap(onPicture, 3);
  EXPECT_EQ(touched, std::vector<std::string>{"under the picture"});
}

TEST_F(TouchControllerTest, PressOnEmptySpaceOrAColliderWithoutHandleGoesToTheCamera) {
  SceneObject* wall = scene->CreateObject("level shape");
  wall->AddComponent<BoxCollider2D>()->SetSize({4, 4});
  Handle("far", Layers::touthPriorityLow, {10, 0, 0});
  // The first point is on the wall, which has a collider but no Touchable; the second misses the
  // wall, whose edges are 2 from its centre.
  for (Vector2 at : {Vector2{0, 0}, Vector2{-4, 3}}) {
    SCOPED_TRACE(at.x);
    MouseDown(Px(at));
    // Checked while the button is still down, because the camera holds its handler for the length
    // of a press.
    EXPECT_TRUE(touched.empty());
    EXPECT_NE(cc->pfnTouchControll, nullptr);
    MouseUp(Px(at));
    Frames(2);
  }
}

TEST_F(TouchControllerTest, TouchRadiusGrowsWithTheZoomOut) {
  struct Case {
    float size, radius;
  };
  // The expected values follow size / 50 + 0.001 with the quotient capped at 1: 25 gives 0.501,
  // while 100 gives the same 1.001 as 50.
  for (const Case& c : {Case{100, 1.001f}, Case{50, 1.001f}, Case{25, 0.501f}, Case{10, 0.201f}, Case{0, 0.001f}}) {
    cam->orthographicSize = c.size;
    EXPECT_NEAR(TouchController::GetTouchRadius(), c.radius, 1e-5f) << "size " << c.size;
  }
  // A handle whose edge lies 0.15 from the press is reached with radius 0.201, not with 0.101.
  Handle("near", Layers::touthPriorityLow, {0.65f, 0, 0});
  struct Reach {
    float size;
    bool hit;
  };
  for (const Reach& r : {Reach{10, true}, Reach{5, false}}) {
    SCOPED_TRACE(r.size);
    cam->orthographicSize = r.size;
    touched.clear();
    Tap(Px({0, 0}), 3);
    EXPECT_EQ(touched.size(), r.hit ? 1u : 0u);
    Frames(2);
  }
}

// Frames at 60 per second: 9 frames is 0.15 s, 15 frames 0.25 s; the limit is 0.2 s.
TEST_F(TouchControllerTest, DoubleTapTiming) {
  struct Press {
    bool onHandle;
    int gapBefore;  // frames since the previous release
    int length;     // frames the press lasts
  };
  struct Case {
    const char* name;
    std::vector<Press> presses;
    // Running totals, not increments. In "three quick taps" the third pairs with the second, hence
    // 0, 1, 2.
    std::vector<int> doublesAfterEachRelease;
  };
  const Case cases[] = {
      {"a single quick tap right after the start", {{false, 0, 9}}, {0}},
      {"two quick taps", {{false, 30, 9}, {false, 9, 9}}, {0, 1}},
      {"three quick taps", {{false, 30, 9}, {false, 9, 9}, {false, 9, 9}}, {0, 1, 2}},
      {"second press too long", {{false, 30, 9}, {false, 9, 15}}, {0, 0}},
      {"gap too long", {{false, 30, 9}, {false, 15, 9}}, {0, 0}},
      {"just inside both limits", {{false, 30, 11}, {false, 11, 11}}, {0, 1}},
      {"a long first press still counts", {{false, 30, 40}, {false, 9, 9}}, {0, 1}},
      {"the first tap may land on a part", {{true, 30, 9}, {false, 9, 9}}, {0, 1}},
      {"a quick tap on a part does not complete one", {{false, 30, 9}, {true, 9, 9}}, {0, 0}},
  };
  // Presses go to x = 3, on this part, or to x = -3, well clear of it.
  Handle("part", Layers::touthPriorityLow, {3, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int doubles = 0;
    // The detector exists only since the frame run in SetUp. The handler is set anew for each case
    // because it captures that case's own counter.
    router->dcClick->onDoubleClick = [&] { ++doubles; };
    std::vector<int> seen;
    for (const Press& p : c.presses) {
      // A gap of 0 presses at once, which checks that the start itself is not taken for an earlier
      // tap. The 30 frames opening the other cases are 0.5 s, so no case pairs with the one before
      // it.
      if (p.gapBefore > 0) Frames(p.gapBefore - 1);
      Tap(Px(p.onHandle ? Vector2{3, 0} : Vector2{-3, 0}), p.length);
      seen.push_back(doubles);
    }
    EXPECT_EQ(seen, c.doublesAfterEachRelease);
  }
}

TEST_F(TouchControllerTest, DoubleTapOnEmptySpaceZoomsTheCamera) {
  cam->orthographicSize = 15;
  Frames(30);
  Tap({200, 200}, 6);
  Frames(5);
  Tap({200, 200}, 6);
  // One second for the zoom to finish; the exact comparison below needs it to have arrived at 7,
  // not just come near.
  Frames(60);
  EXPECT_EQ(cam->orthographicSize, 7);
}

TEST_F(TouchControllerTest, TwoTapsWithTheWindowAsleepBetweenAreNoDoubleTap) {
  cam->orthographicSize = 15;
  Frames(30);
  Tap({200, 200}, 6);
  // The window sleeps until the next press: 1.5 s of wall time, no game time.
  App::Asleep(1.5);
  Tap({200, 200}, 6);
  Frames(60);
  EXPECT_EQ(cam->orthographicSize, 15);
}

TEST_F(TouchControllerTest, TutorialScreenIgnoresDoubleTaps) {
  // Set after the router has started, so the flag has to count at the time of the tap. The taps
  // are those that zoom from 15 to 7 elsewhere.
  gc->isTutorialScene = true;
  cam->orthographicSize = 15;
  Frames(30);
  Tap({200, 200}, 6);
  Frames(5);
  Tap({200, 200}, 6);
  Frames(60);
  EXPECT_EQ(cam->orthographicSize, 15);
}

TEST_F(TouchControllerTest, DestroyedRouterLeavesTheStream) {
  // Only the component goes; the input system stays, so a subscription left behind would still
  // deliver the press below.
  scene->DestroyImmediate(router);
  Handle("part", Layers::touthPriorityLow, {0, 0, 0});
  Tap(Px({0, 0}), 3);
  EXPECT_TRUE(touched.empty());
}

// The real play screen: a finger on a block reaches the block, a second finger pans the view
// while the first holds it, and a press on empty space deselects and pans.
class PlayScreenRoutingTest : public PointerFixture {
 protected:
  void SetUp() override {
    PointerFixture::SetUp();
    Screens::RegisterAll();
    // A failed ASSERT in SetUp keeps the test body from running, so it never works on a screen
    // that did not load.
    ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
    // The inherited pointers must follow to the loaded screen, since the test measures and
    // converts points with them.
    scene = SceneManager::Current();
    cam = Camera::main();
    Frame();
  }
};

TEST_F(PlayScreenRoutingTest, BlockSecondFingerAndEmptySpace) {
  BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  ASSERT_NE(block, nullptr);
  // Only x and y change; the block keeps the z it was built with.
  block->transform()->SetPosition({0, 2, block->transform()->position().z});
  Frame();
  CameraController* cc = CameraController::instance();
  const Vector3 view0 = cam->transform()->position();

  // Screen points taken once: the view moves under the fingers.
  const Vector2 first = Px({0, 2}), second = Px({4, 2}), secondTo = second + Vector2{-72, 0};
  TouchDown(0, first);
  EXPECT_EQ(ObjectBuilder::selectedObject(), block);
  EXPECT_TRUE(cc->enableShiftControl());
  TouchDown(1, second);
  TouchMove(1, secondTo);
  // Size 10 is half the view's height, so 20 units span 600 pixels and 72 pixels make 72 * 20 /
  // 600 = 2.4. The finger goes left, the view right.
  const float moved = 2.4f;  // 72 pixels at size 10 on a 600-pixel frame
  EXPECT_NEAR(cam->transform()->position().x, view0.x + moved, 1e-3f);
  EXPECT_NEAR(ShiftControll::fullShift.x, -moved, 1e-3f);

  // Both fingers lift in one batch, so neither is left alone to go on panning.
  Touches({{0, TouchPhase::Ended, first}, {1, TouchPhase::Ended, secondTo}});
  Frames(2);
  EXPECT_NEAR(cam->transform()->position().x, view0.x + moved, 1e-3f);
  EXPECT_FALSE(cc->enableShiftControl());
  EXPECT_EQ(cc->pfnTouchControll, nullptr);
  EXPECT_EQ(ObjectBuilder::selectedObject(), block);

  Frames(20);
  // Taken again because the pan moved the view; the screen point below also depends on where the
  // camera is now.
  const Vector3 view1 = cam->transform()->position();
  const Vector2 empty = Px({2, -3});  // clear of the toolbars along the top and the strip
  MouseDown(empty);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  MouseMove(empty + Vector2{30, 0});
  MouseUp(empty + Vector2{30, 0});
  // 30 pixels are 1 unit at this zoom, and the view moves against the finger.
  EXPECT_NEAR(cam->transform()->position().x, view1.x - 1, 1e-3f);
}

}  // namespace
}  // namespace cw
