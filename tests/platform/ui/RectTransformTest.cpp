/*
 * Checks the layout arithmetic of rectangles on a canvas: canvas scale, anchors, pivots, insets,
 * nested transforms, and the two-way link between a transform's position and the anchored
 * position. Expected rectangles are given as x, y, width and height in pixels from the bottom
 * left. Rectangles are queried directly, but transform positions are brought in line with the
 * layout by a frame, so tests run one before comparing or after moving a transform.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

using RectTransformTest = UITestScene;

// The blend is geometric, not linear. At 1280x1440 against a 1280x720 reference the width ratio is
// 1 and the height ratio 2: match 0 gives 1, match 1 gives 2, and halfway gives the square root of
// 2 rather than 1.5.
TEST_F(RectTransformTest, CanvasScaleMatchesWidthAndHeightHalfway) {
  Canvas* c = MakeCanvas();
  struct Case {
    Vector2 screen;
    float match, scale;
  } cases[] = {
      {{1280, 720}, 0.5f, 1},        {{1920, 1080}, 0.5f, 1.5f},  {{640, 360}, 0.5f, 0.5f},
      {{1280, 1440}, 0.5f, 1.41421f}, {{1280, 1440}, 0, 1},        {{1280, 1440}, 1, 2},
      {{0, 0}, 0.5f, 1},  // no frame: a neutral scale, never zero
  };
  for (const Case& k : cases) {
    c->matchWidthOrHeight = k.match;
    EXPECT_NEAR(c->ScaleFor(k.screen), k.scale, 1e-4f) << k.screen.x << "x" << k.screen.y << " match " << k.match;
  }
  // With no frame at all a canvas lays out at its reference resolution.
  c->matchWidthOrHeight = 0.5f;
  RectTransform* box = MakeRect(c->transform(), "Box", {0.5f, 0.5f}, {0, 0}, {200, 100});
  Display::Close();
  // The centred 200 by 100 box then starts at ((800 - 200) / 2, (600 - 100) / 2) = (300, 250).
  c->referenceResolution = {800, 600};
  EXPECT_FLOAT_EQ(c->scaleFactor(), 1);
  ExpectRect(box->screenRect(), 300, 250, 200, 100);
}

TEST_F(RectTransformTest, RectsFollowAnchorsPivotAndSizeAtTwoScreenSizes) {
  Canvas* c = MakeCanvas();
  struct Case {
    const char* name;
    // Where the anchors are apart, size is added to the span between them. For the bottom bar the
    // width is 1280 - 100 = 1180, and the pivot at the middle puts its left edge at 640 - 590 =
    // 50.
    Vector2 anchorMin, anchorMax, pivot, pos, size;
    Rect at720, at1080;  // pixels, origin bottom-left
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
       {540, 310, 200, 100}, {810, 465, 300, 150}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {20, -30}, {100, 50},
       {20, 640, 100, 50}, {30, 960, 150, 75}},
      {"right middle", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {60, 60},
       {1210, 330, 60, 60}, {1815, 495, 90, 90}},
      {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-100, 80},
       {50, 10, 1180, 80}, {75, 15, 1770, 120}},
      {"stretched, off-centre pivot", {0, 0}, {1, 1}, {0, 0}, {10, 20}, {-40, -60},
       {10, 20, 1240, 660}, {15, 30, 1860, 990}},
  };
  std::vector<RectTransform*> rts;
  for (const auto& k : cases) {
    // Set up field by field because these cases need separate minimum and maximum anchors and
    // their own pivots.
    RectTransform* rt = scene->CreateObject(k.name, c->transform())->AddComponent<RectTransform>();
    rt->anchorMin = k.anchorMin;
    rt->anchorMax = k.anchorMax;
    rt->pivot = k.pivot;
    rt->anchoredPosition = k.pos;
    rt->sizeDelta = k.size;
    // Kept in the order of the table, so index i pairs a rectangle with its expected values in
    // both loops below.
    rts.push_back(rt);
  }
  Frame();
  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Rect& e = cases[i].at720;
    ExpectRect(rts[i]->screenRect(), e.x, e.y, e.width, e.height);
  }
  // A resized window: the layout follows at once, and the transforms after the next frame.
  Display::Resize(1920, 1080);
  Frame();
  for (size_t i = 0; i < rts.size(); ++i) {
    SCOPED_TRACE(cases[i].name);
    const Rect& e = cases[i].at1080;
    ExpectRect(rts[i]->screenRect(), e.x, e.y, e.width, e.height);
    const Vector3 p = rts[i]->transform()->position();  // the pivot, in pixels
    // For the centred case this is 810 + 300 * 0.5 = 960, the middle of a 1920 px wide screen.
    EXPECT_NEAR(p.x, e.x + e.width * cases[i].pivot.x, 0.01f);
    EXPECT_NEAR(p.y, e.y + e.height * cases[i].pivot.y, 0.01f);
  }
}

TEST_F(RectTransformTest, StretchInsetsTheParentWhateverThePivot) {
  Canvas* c = MakeCanvas();
  RectTransform* panel = MakeRect(c->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {400, 200});
  for (Vector2 pivot : {Vector2{0.5f, 0.5f}, Vector2{0, 1}, Vector2{0.8f, 0.1f}}) {
    RectTransform* rt = scene->CreateObject("Inset", panel->transform())->AddComponent<RectTransform>();
    rt->pivot = pivot;
    // The insets are left, bottom, right and top. The panel covers 440..840 by 260..460, so the
    // result starts at (450, 280) and measures 400 - (10 + 30) = 360 by 200 - (20 + 40) = 140, for
    // each pivot tried.
    rt->Stretch(10, 20, 30, 40);
    ExpectRect(rt->screenRect(), 440 + 10, 260 + 20, 400 - 40, 200 - 60);
  }
}

TEST_F(RectTransformTest, NestedScaleAndRotationMoveTheCorners) {
  Canvas* c = MakeCanvas();
  RectTransform* panel = MakeRect(c->transform(), "Panel", {0.5f, 0.5f}, {100, 0}, {400, 200});
  panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
  RectTransform* corner = MakeRect(panel->transform(), "Corner", {1, 1}, {0, 0}, {100, 50});
  // Panel pivot at (740, 360), half size: the corner box spans 790..840 x 385..410.
  ExpectRect(corner->screenRect(), 790, 385, 50, 25);

  // Back to full size, so that the numbers below come from the rotation alone.
  panel->transform()->SetLocalScale({1, 1, 1});
  panel->transform()->SetLocalRotation(90);
  // Turned a quarter anticlockwise about the panel's pivot: the box's top-right corner, (200, 100)
  // in the panel, goes to (-100, 200).
  auto w = corner->GetWorldCorners();
  EXPECT_NEAR(w[2].x, 740 - 100, 0.01f);
  EXPECT_NEAR(w[2].y, 360 + 200, 0.01f);
  // The quarter turn swaps width and height: the 100 by 50 box now covers 640..690 by 460..560.
  ExpectRect(corner->screenRect(), 740 - 100, 360 + 100, 50, 100);
  EXPECT_TRUE(corner->ContainsScreenPoint({740 - 75, 360 + 150}));
  // The mirror image of the previous point across the panel's pivot, where the box would be if it
  // had turned the other way.
  EXPECT_FALSE(corner->ContainsScreenPoint({740 + 75, 360 + 150}));

  // Off any canvas the parent is the screen in pixels.
  RectTransform* loose = MakeRect(nullptr, "Loose", {0, 0}, {5, 5}, {10, 10});
  ExpectRect(loose->screenRect(), 5, 5, 10, 10);
  EXPECT_EQ(loose->rootCanvas(), nullptr);
  EXPECT_EQ(corner->rootCanvas(), c);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* c = MakeCanvas();
  RectTransform* knob = MakeRect(c->transform(), "Knob", {0.5f, 0}, {0, 100}, {80, 80});
  knob->pivot = {0.5f, 0.5f};
  Frame();
  // The anchor is at the bottom edge, 360 below the centre, and the pivot is 100 above it, hence
  // -260.
  EXPECT_EQ(knob->transform()->localPosition(), Vector3(0, -260, 0));  // the pivot, from the canvas centre
  knob->transform()->SetLocalPosition({30, -260, 0});
  Frame();
  // Moving the transform is read back into the layout: x becomes 30, and y stays at -260 + 360 =
  // 100.
  EXPECT_EQ(knob->anchoredPosition, Vector2(30, 100));
  scene->tweens().MoveLocal(knob->transform(), {-20, -260, 0}, 0.25f);
  // Twenty frames at 60 per second last longer than the quarter-second tween.
  for (int i = 0; i < 20; ++i) Frame();
  EXPECT_NEAR(knob->anchoredPosition.x, -20, 1e-3f);
  EXPECT_NEAR(knob->screenCenter().x, 620, 1e-3f);
  // World positions are pixels: placing one control on another's spot.
  RectTransform* finger = MakeRect(c->transform(), "Finger", {0, 1}, {0, 0}, {40, 40});
  // With the pivot in the middle, the transform's position and the centre of the rectangle are the
  // same point, which the last two checks rely on.
  finger->pivot = {0.5f, 0.5f};
  Frame();
  finger->transform()->SetPosition(knob->transform()->position());
  Frame();
  EXPECT_NEAR(finger->screenCenter().x, 620, 1e-3f);
  EXPECT_NEAR(finger->screenCenter().y, 100, 1e-3f);
}

}  // namespace
}  // namespace cw
