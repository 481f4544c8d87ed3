// Resizing blocks and wheels by a corner of their frame: sizes, clamping, which edge stays put,
// collider, mass and the layout of the handles; and what the handles show in each view state.
#include <cmath>
#include <sstream>
#include <string>

#include "EditFixture.h"
#include "build/BuildRotateIcon.h"
#include "build/BuildScaleIcon.h"
#include "build/ColorSheme.h"
#include "build/ObjectBuilder.h"
#include "build/ObjectState.h"
#include "build/ScaleCircleState.h"
#include "build/ScaleRectangleState.h"
#include "build/Vector2Helper.h"
#include "platform/physics/BoxCollider2D.h"

namespace cw {
namespace {

// Drives the resize of blocks and wheels through simulated presses, drags and releases on named
// corner handles, then compares size, position, collider, mass and handle layout with worked
// figures. Block sets a sprite size and lays the frame out for it; DragCorner selects an object,
// since hidden handles take no touch, and drags one corner in a single frame. Other tests skip the
// pointer: they set a size or scale and call UpdateView, UpdateMass or OnStart themselves, or send
// view messages and look at which icons are active and in what colour. Tests that loop over sizes
// destroy their part at the end of most cases, because the next one is built on the same spot.
void ExpectColor(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-4f);
  EXPECT_NEAR(got.g, want.g, 1e-4f);
  EXPECT_NEAR(got.b, want.b, 1e-4f);
  EXPECT_NEAR(got.a, want.a, 1e-4f);
}

// Both helpers rely on handle positions being current: a block whose size changed without
// UpdateView would be grabbed where its old corner was.
class ScaleStateTest : public EditFixture {
 protected:
  /// A block of the size at the origin, turned by `angle`, its frame laid out for it.
  BuildObject* Block(Vector2 size, float angle) {
    BuildObject* b = Make(BuildObjectType::rectangle, {0, 0});
    b->transform()->SetRotation(angle);
    // The size goes straight onto the sprite, so nothing else has been told of it; UpdateView on
    // the next line brings the handles to the new corners before anyone presses one.
    SpriteOf(b)->size = size;
    b->GetComponent<ScaleRectangleState>()->UpdateView();
    Frame();
    return b;
  }
  /// Selects the object, then drags the named corner by `d` (world) in one frame.
  void DragCorner(BuildObject* b, const char* corner, Vector2 d) {
    Select(b);
    // Read after the selection and kept, so that the press lands on the handle and the drag is
    // exactly d from it, wherever the corner goes meanwhile.
    const Vector2 at = HandleAt(b, corner);
    Press(at);
    // Proves the press took the corner handle; a press that landed on the body or on empty space
    // would make the size checks that follow meaningless.
    EXPECT_EQ(b->GetComponent<ObjectState>()->objectState, BuildObjectsState::scale) << corner;
    Drag(at + d);
    Release(at + d);
  }
};

TEST_F(ScaleStateTest, ABlockGrowsAndShrinksByItsCornerWhileTheOppositeCornerStays) {
  const struct {
    Vector2 size;
    float angle;
    const char* corner;
    Vector2 drag;
    Vector2 wantSize, wantShift;
  } cases[] = {
      {{4, 2}, 0, "rightUp", {1, 0.5f}, {5, 2.5f}, {0.5f, 0.25f}},
      {{4, 2}, 0, "leftDown", {-1, 0}, {5, 2}, {-0.5f, 0}},
      {{4, 2}, 0, "rightDown", {-1.5f, -1}, {2.5f, 3}, {-0.75f, -0.5f}},
      // Clamped: the centre moves by half the real change only.
      {{0.5f, 2}, 0, "rightUp", {-1, 0}, {0.1f, 2}, {-0.2f, 0}},
      {{0.5f, 0.5f}, 0, "leftDown", {2, 2}, {0.1f, 0.1f}, {0.2f, 0.2f}},
      {{4, 2}, 0, "leftUp", {5, -0.5f}, {0.1f, 1.5f}, {1.95f, -0.25f}},
      // Turned a quarter: the finger's world movement is read in the block's own axes.
      {{4, 2}, 90, "rightUp", {-0.5f, 1}, {5, 2.5f}, {-0.25f, 0.5f}},
      {{0.5f, 2}, 90, "rightUp", {0, -1}, {0.1f, 2}, {0, -0.2f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.x << "x" << c.size.y << " at " << c.angle << " by " << c.corner);
    BuildObject* b = Block(c.size, c.angle);
    const float a = c.angle * kDeg2Rad;
    // One sign per axis, in the block's own axes, telling which corner the handle is: (1, 1) for
    // rightUp, so the corner that must stay is at minus half the size on both axes.
    const Vector2 sign = b->GetComponent<ScaleRectangleState>()->CornerCorrection(HandleAt(b, c.corner));
    // The corner opposite the dragged one, in the world.
    auto opposite = [&](Vector2 size) {
      // Reads the body's centre at the moment of the call, so the same lambda serves before and
      // after the drag; only the size has to be passed in.
      return BodyAt(b) + Vector2Helper::Rotate({-sign.x * size.x / 2, -sign.y * size.y / 2}, a);
    };
    // Has to be taken before DragCorner, which moves the centre that the lambda reads.
    const Vector2 fixedBefore = opposite(c.size);

    DragCorner(b, c.corner, c.drag);
    ExpectNear(SpriteOf(b)->size, c.wantSize, 1e-4f, "size");
    ExpectNear(BodyAt(b), c.wantShift, 1e-4f, "the body's centre");
    ExpectNear(RootAt(b), {0, 0}, 1e-6f, "the root stays");
    ExpectNear(opposite(c.wantSize), fixedBefore, 1e-4f, "the opposite corner");
    EXPECT_EQ(BodyOf(b)->GetComponent<BoxCollider2D>()->size(), SpriteOf(b)->size) << "the collider follows";
    // Mass is area times 0.1: 5 x 2.5 gives 1.25.
    EXPECT_NEAR(MassOf(b), c.wantSize.x * c.wantSize.y * 0.1f, 1e-5f);
    // The rotate handle 0.5 + 2 beyond the right edge, the frame 0.5 off each corner.
    const Vector2 half = c.wantSize * 0.5f;
    ExpectNear(HandleAt(b, "rotateIcon"), BodyAt(b) + Vector2Helper::Rotate({half.x + 2.5f, 0}, a), 1e-4f, "knob");
    ExpectNear(HandleAt(b, "rightUp"), BodyAt(b) + Vector2Helper::Rotate(half + Vector2{0.5f, 0.5f}, a), 1e-4f);
    ExpectNear(HandleAt(b, "leftDown"), BodyAt(b) - Vector2Helper::Rotate(half + Vector2{0.5f, 0.5f}, a), 1e-4f);
    EXPECT_EQ(b->GetComponent<ObjectState>()->objectState, BuildObjectsState::selected);
    scene->DestroyImmediate(b->gameObject());
  }
}

// The limit of 6 applies to height as well as width. Dragging rightUp by (5, 1) asks for 9 x 3 and
// gets 6 x 3; the centre then moves by 1, half of the 2 really gained, and the left edge stays at
// -2.
TEST_F(ScaleStateTest, ALevelsLongestBlockCapsBothSidesWhileTheOppositeCornerStays) {
  ObjectBuilder::instance()->longestBlock = 6;
  const struct {
    const char* corner;
    Vector2 drag, wantSize;
  } cases[] = {
      {"rightUp", {5, 1}, {6, 3}},
      {"leftDown", {-1, -7}, {5, 6}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    BuildObject* b = Block({4, 2}, 0);
    const Vector2 sign = b->GetComponent<ScaleRectangleState>()->CornerCorrection(HandleAt(b, c.corner));
    // Half of the starting 4 x 2, without a rotation because these blocks stand at angle 0.
    const Vector2 fixedBefore = BodyAt(b) - Vector2{sign.x * 2, sign.y * 1};
    DragCorner(b, c.corner, c.drag);
    ExpectNear(SpriteOf(b)->size, c.wantSize, 1e-4f, "size");
    ExpectNear(BodyAt(b) - Vector2{sign.x * c.wantSize.x / 2, sign.y * c.wantSize.y / 2}, fixedBefore, 1e-4f,
               "the opposite corner");
    scene->DestroyImmediate(b->gameObject());
  }
}

TEST_F(ScaleStateTest, AGrownBlockGetsTheMassOfItsArea) {
  BuildObject* b = Block({4, 2}, 0);
  EXPECT_NEAR(MassOf(b), 0.8f, 1e-6f);
  DragCorner(b, "rightUp", {1, 0.5f});
  EXPECT_NEAR(MassOf(b), 1.25f, 1e-6f);
}

// In these cases the scale changes by the drag over 4.17, taken from the axis with the larger
// movement: (4.17, 1) adds 1, and -2.085 takes off 0.5. A drag of -4.5 would give about -0.08,
// which is held at 0.2 so that the wheel cannot turn inside out.
TEST_F(ScaleStateTest, AWheelKeepsEqualScalesAndNeverGoesBelowItsSmallest) {
  const struct {
    float angle;
    Vector2 drag;  // world
    float wantScale;
  } cases[] = {
      {0, {4.17f, 1}, 2},
      {0, {1, 4.17f}, 2},
      {0, {-4.5f, -4.5f}, 0.2f},  // through the centre: stops at 0.2
      {0, {-2.085f, 0}, 0.5f},
      {90, {-1, 4.17f}, 2},  // (4.17, 1) in the wheel's own axes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.angle << ": " << c.drag.x << "," << c.drag.y);
    BuildObject* w = Make(BuildObjectType::circle, {0, 0});
    w->transform()->SetRotation(c.angle);
    w->GetComponent<ScaleCircleState>()->UpdateView();
    Frame();
    DragCorner(w, "rightUp", c.drag);
    const Vector3 s = BodyOf(w)->transform()->localScale();
    EXPECT_NEAR(s.x, c.wantScale, 1e-4f);
    // Compared exactly, not within a tolerance: both axes must carry the very same value.
    EXPECT_EQ(s.x, s.y) << "a wheel stays round";
    ExpectNear(BodyAt(w), {0, 0}, 1e-6f, "the centre does not move");
    const float r = c.wantScale * 0.5f;
    // At scale 1 the wheel is 1 across, so its radius is half the scale. Mass is the disc's area
    // times 1.14, about 3.58 at scale 2.
    EXPECT_NEAR(MassOf(w), r * r * 3.1415927f * 1.14f, 1e-5f);
    scene->DestroyImmediate(w->gameObject());
  }
}

// Handles sit at 2.5 times the scale from the centre along each axis, with no fixed margin as
// blocks have. The wheel is placed off the origin so that an offset taken from the world's origin
// instead of the centre would show.
TEST_F(ScaleStateTest, AWheelsFrameSitsAroundItByItsScaleAndTurn) {
  const struct {
    float scale, angle;
  } cases[] = {{1, 0}, {2, 0}, {1, 30}, {0.2f, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.scale << " at " << c.angle);
    BuildObject* w = Make(BuildObjectType::circle, {3, -1});
    w->transform()->SetRotation(c.angle);
    BodyOf(w)->transform()->SetLocalScale({c.scale, c.scale, 1});
    auto* state = w->GetComponent<ScaleCircleState>();
    // The scale was written directly to the body, without a drag, so frame and mass are each
    // refreshed by their own call.
    state->UpdateView();
    state->UpdateMass();
    const float L = 2.5f * c.scale, a = c.angle * kDeg2Rad;
    const Vector2 centre{3, -1};
    ExpectNear(HandleAt(w, "rightUp"), centre + Vector2Helper::Rotate({L, L}, a), 1e-4f, "rightUp");
    ExpectNear(HandleAt(w, "leftDown"), centre + Vector2Helper::Rotate({-L, -L}, a), 1e-4f, "leftDown");
    ExpectNear(HandleAt(w, "lineLeft"), centre + Vector2Helper::Rotate({-L, 0}, a), 1e-4f, "lineLeft");
    auto* frame = w->GetComponent<BuildScaleIcon>();
    for (auto* line : {frame->lineUp.get(), frame->lineDown.get(), frame->lineLeft.get(), frame->lineRight.get()})
      EXPECT_NEAR(line->size.x, 2 * L - 0.5f, 1e-5f) << "lines 0.5 shorter than the side";
    EXPECT_NEAR(MassOf(w), 0.25f * c.scale * c.scale * 3.1415927f * 1.14f, 1e-5f);
    // The corner points of the object are the frame's corners, right-down first.
    const auto corners = w->GetCorners();
    // Stops the test here on a wrong count, as the next checks index the list up to 3.
    ASSERT_EQ(corners.size(), 4u);
    ExpectNear(corners[0], centre + Vector2Helper::Rotate({L, -L}, a), 1e-4f, "right-down");
    ExpectNear(corners[3], centre + Vector2Helper::Rotate({-L, L}, a), 1e-4f, "left-up");
  }
}

TEST_F(ScaleStateTest, StartRebuildsColliderMassAndFrameForASizeSetFromOutside) {
  // What a record read does: it sets the size, then starts the resize state.
  BuildObject* b = Make(BuildObjectType::rectangle, {0, 0});
  BuildObject* w = Make(BuildObjectType::circle, {8, 0});
  Frame();
  SpriteOf(b)->size = {3, 1};
  b->GetComponent<ScaleRectangleState>()->OnStart();
  EXPECT_EQ(BodyOf(b)->GetComponent<BoxCollider2D>()->size(), (Vector2{3, 1}));
  EXPECT_NEAR(MassOf(b), 0.3f, 1e-6f);
  // Half the new width plus the handle's 2.5: 1.5 + 2.5 = 4.
  ExpectNear(HandleAt(b, "rotateIcon"), {4, 0}, 1e-5f);
  // OnStart alone leaves the object in the scale state; no release follows here to bring it back
  // to selected.
  EXPECT_EQ(b->GetComponent<ObjectState>()->objectState, BuildObjectsState::scale);

  BodyOf(w)->transform()->SetLocalScale({1.5f, 1.5f, 1});
  w->GetComponent<ScaleCircleState>()->OnStart();
  ExpectNear(HandleAt(w, "rightUp"), {8 + 3.75f, 3.75f}, 1e-5f);
  EXPECT_NEAR(MassOf(w), 0.75f * 0.75f * 3.1415927f * 1.14f, 1e-5f);
}

// One block goes through all the rows in order, so each row also starts from what the previous one
// left behind. Hidden icons are checked for colour too, since they must hold the disabled colour
// while inactive.
TEST_F(ScaleStateTest, HandlesShowAndColourByViewState) {
  const ColorSheme& cs = ColorSheme::Current();
  const struct {
    const char* message;
    bool rotateOn, frameOn;
    Color rotateColor, frameColor;
  } cases[] = {
      {"SelectedView", true, true, cs.visibleControl, cs.visibleControl},
      {"RotateView", true, false, cs.selectedControl, cs.disableControl},
      {"ScaleView", false, true, cs.disableControl, cs.selectedControl},
      {"MoveView", false, false, cs.disableControl, cs.disableControl},
      {"UnselectedView", false, false, cs.disableControl, cs.disableControl},
      // A hide at once after a fade-in: the fade does not paint the hidden handles later.
      {"SelectedView UnselectedView", false, false, cs.disableControl, cs.disableControl},
  };
  BuildObject* b = Make(BuildObjectType::rectangle, {0, 0});
  Frame();
  auto* rotate = b->GetComponent<BuildRotateIcon>();
  auto* frame = b->GetComponent<BuildScaleIcon>();
  // The loops below would pass without checking anything if these lists were empty, so the counts
  // are settled first.
  ASSERT_EQ(rotate->icons.size(), 2u);
  ASSERT_EQ(frame->icons.size(), 8u);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::istringstream messages(c.message);
    // Splits the row on spaces and sends each message with a frame after it; in the last row the
    // hide therefore comes while the fade-in is still running.
    for (std::string m; messages >> m;) {
      b->gameObject()->SendMessage(m);
      Frame();
    }
    Frames(70);  // fades take 1 s
    for (auto& icon : rotate->icons) {
      EXPECT_EQ(icon->gameObject()->activeSelf(), c.rotateOn);
      ExpectColor(icon->color, c.rotateColor);
    }
    for (auto& icon : frame->icons) {
      EXPECT_EQ(icon->gameObject()->activeSelf(), c.frameOn);
      ExpectColor(icon->color, c.frameColor);
    }
  }
}

TEST_F(ScaleStateTest, HiddenHandlesTakeNoTouch) {
  BuildObject* b = Make(BuildObjectType::rectangle, {0, 0});
  Frame();
  // The knob has a position even while hidden. Pressing the same point before and after the
  // selection shows that visibility alone makes the difference, not a missed handle.
  const Vector2 knob = HandleAt(b, "rotateIcon");
  Press(knob);  // hidden: the press lands on empty space
  Release(knob);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  Select(b);
  Press(knob);
  EXPECT_EQ(b->GetComponent<ObjectState>()->objectState, BuildObjectsState::rotate);
  Release(knob);
}

}  // namespace
}  // namespace cw
