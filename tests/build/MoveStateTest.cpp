// Moving parts with the pointer: the drag follows the finger exactly, a second finger pans the
// view without dragging the part, the group branch stays a plain move; and the 2D helpers.
#include <string>
#include <vector>

#include "EditFixture.h"
#include "build/ComplexObject.h"
#include "build/MovePivotPoint.h"
#include "build/MoveState.h"
#include "build/MoveStateExtension.h"
#include "build/ObjectState.h"
#include "build/Touchable.h"
#include "build/Vector2Helper.h"
#include "core/ShiftControll.h"
#include "mechanisms/HingeManager.h"

namespace cw {
namespace {

/// Records the named messages one root receives, in order.
class MessageLog : public Component {
 public:
  std::vector<std::string> seen;
  MessageLog() {
    for (const char* m : {"MoveView", "MoveStart", "SelectedView", "MoveStop"})
      Answer(m, [this, m](const Arg&) { seen.push_back(m); });
  }
};

class MoveStateTest : public EditFixture {};

TEST(Vector2HelperTest, TurnsAndAngles) {
  // Angles are in radians and positive ones turn counter-clockwise: (1, 0) by a quarter turn gives
  // (0, 1). The vector (1, 1) turned back by 45 degrees lands on the x axis with its length of
  // 1.41421356 kept.
  const struct {
    Vector2 pos;
    float angle;
    Vector2 want;
  } turns[] = {
      {{1, 0}, kPi / 2, {0, 1}},
      {{0, 1}, kPi / 2, {-1, 0}},
      {{2, 1}, kPi, {-2, -1}},
      {{1, 1}, -kPi / 4, {1.41421356f, 0}},
      {{3, -2}, 0, {3, -2}},
  };
  for (const auto& t : turns) ExpectNear(Vector2Helper::Rotate(t.pos, t.angle), t.want, 1e-5f);

  Scene scene("helpers");
  SceneObject* a = scene.CreateObject("a");
  SceneObject* b = scene.CreateObject("b");
  // A rotation of -90 degrees reads back as 270, so the expected angle is 3/2 pi and not -1/2 pi.
  a->transform()->SetRotation(-90);
  EXPECT_NEAR(Vector2Helper::Angle(a->transform()), 3 * kPi / 2, 1e-5f) << "read in [0, 360) first";
  EXPECT_EQ(Vector2Helper::Angle(nullptr), 0);

  a->transform()->SetPosition({1, 2, 5});
  Vector2Helper::PositionZ(a->transform(), -7);
  EXPECT_EQ(a->transform()->position(), (Vector3{1, 2, -7}));

  b->transform()->SetPosition({1, 5, 0});
  // From (1, 2) to (1, 5) the direction is (0, 3), which is 90 degrees. With the target at (0, 1)
  // it becomes (-1, -1), which is 225 degrees because eulerZ is not negative.
  Vector2Helper::LookAt(a->transform(), b->transform(), {0, 0, 1});
  EXPECT_NEAR(a->transform()->eulerZ(), 90, 1e-4f);
  b->transform()->SetPosition({0, 1, 0});
  Vector2Helper::LookAt(a->transform(), b->transform(), {0, 0, 1});
  EXPECT_NEAR(a->transform()->eulerZ(), 225, 1e-3f);
}

TEST_F(MoveStateTest, ADragMovesTheRootByTheFingersMovementAndKeepsItsDepth) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  block->transform()->SetRotation(30);  // the grab point stays under the finger whatever the angle
  // The log joins after the block was built, so it holds just the messages of the stroke below.
  auto* log = block->gameObject()->AddComponent<MessageLog>();
  Frame();
  // Grabbed off-centre, dragged over several frames by (3, -2) in all.
  Stroke({0.5f, 0.2f}, {{1.5f, 0}, {2.5f, -1}, {3.5f, -1.8f}});
  // The root started at the origin and moves by the finger's path, from (0.5, 0.2) to (3.5, -1.8).
  // Had the drag snapped the centre to the finger, the root would end at (3.5, -1.8).
  ExpectNear(RootAt(block), {3, -2}, 1e-4f);
  EXPECT_NEAR(block->transform()->position().z, ZOrder::minZOrderTop, 1e-4f) << "z only from the depth order";
  EXPECT_EQ(log->seen, (std::vector<std::string>{"MoveView", "MoveStart", "SelectedView", "MoveStop"}));
  EXPECT_EQ(block->GetComponent<ObjectState>()->objectState, BuildObjectsState::selected);
}

TEST_F(MoveStateTest, ASecondFingerPansTheViewWithoutDraggingThePart) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  Frame();
  // The finger is kept in screen pixels and computed before the pan. After the view has moved, the
  // same pixel lies over another world point, which is what the later steps depend on.
  const Vector2 finger = Px({0, 0});
  Frame([&] { Input::SetTouch(0, TouchPhase::Began, finger); });
  ASSERT_TRUE(block->inManipulation());
  Frame([&] { Input::SetTouch(1, TouchPhase::Began, {100, 100}); });
  // The second finger sweeps 120 pixels (2 world units) to the left in three frames.
  for (float x : {60.0f, 20.0f, -20.0f}) Frame([&] { Input::SetTouch(1, TouchPhase::Moved, {x, 100}); });
  // The finger goes left and takes the picture with it, so the camera goes right by +2 while
  // fullShift records the finger's direction as -2.
  EXPECT_NEAR(cam->transform()->position().x, 2, 1e-3f) << "the view moved";
  EXPECT_NEAR(ShiftControll::fullShift.x, -2, 1e-3f);
  ExpectNear(RootAt(block), {0, 0}, 1e-3f, "the part stays where it is in the world");
  // The first finger, still where it was on the screen, now drags from the panned view.
  Frame([&] { Input::SetTouch(0, TouchPhase::Moved, finger + Vector2{60, 0}); });
  ExpectNear(RootAt(block), {1, 0}, 1e-3f);
  Frame([&] {
    Input::SetTouch(1, TouchPhase::Ended, {-20, 100});
    Input::SetTouch(0, TouchPhase::Ended, finger + Vector2{60, 0});
  });
  Frames(2);
  EXPECT_FALSE(block->inManipulation());
  ExpectNear(RootAt(block), {1, 0}, 1e-3f);
}

TEST_F(MoveStateTest, AJoinedPartInGroupModeMovesAsItsGroup) {
  BuildObject* wheel = Make(BuildObjectType::circle, {0, 0});
  auto* ext = wheel->GetComponent<MoveStateExtension>();
  ASSERT_NE(ext, nullptr);
  ASSERT_EQ(ext->mainIcon.get(), BodyOf(wheel));
  SceneObject* bolt = Make(BuildObjectType::bolt, {0, 0})->gameObject();
  // Only the last row forms a group. It has to stay last because it leaves the wheel parented
  // under the complex object, which would change the starting point of a row after it.
  const struct {
    bool joined, groupMode;
  } cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "joined " << c.joined << ", group mode " << c.groupMode);
    // Each row starts again from the origin, with z kept so that the wheel's place in the depth
    // order is not disturbed.
    wheel->transform()->SetPosition({0, 0, wheel->transform()->position().z});
    ext->hingeManager->ExtConnections.clear();
    if (c.joined) ext->hingeManager->ExtConnections.push_back(bolt);
    gc->isGroupMode = c.groupMode;
    EXPECT_EQ(ext->HaveConnections(), c.joined);
    // Grabbed beside the bolt, which would win the touch.
    Stroke({1, 0}, {{2, 1}});
    const bool group = c.joined && c.groupMode;
    EXPECT_EQ(ext->isStarndartMove, !group);
    EXPECT_EQ(bool(ext->complexObject), group) << "a group only for a joined part in group mode";
    if (group) {
      EXPECT_EQ(wheel->transform()->parent(), ext->complexObject->transform()) << "moved as a member";
    }
    // The stroke from (1, 0) to (2, 1) is a movement of (1, 1), and the wheel has to follow it by
    // the same amount on both branches.
    ExpectNear(RootAt(wheel), {1, 1}, 1e-4f);
  }
  ExpectNear(bolt->transform()->position(), {0, 0}, 1e-6f, "a bolt the wheel does not carry stays");
}

TEST_F(MoveStateTest, ThePivotHandleDragsTheCentreAndKeepsTheObjectSelected) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  SceneObject* pivot = scene->CreateObject("pivot", block->transform());
  // The pivot is a child of the block, so if the block moved it would carry the pivot along. That
  // is why the test checks both positions at the end.
  pivot->transform()->SetPosition({1, 0, 0});
  auto* mover = block->gameObject()->AddComponent<MovePivotPoint>();
  mover->pivotPoint = pivot;
  Frame();
  // A press on the body starts a move; the pivot handle's state takes over from it.
  Press({0, 0});
  // The handle's state is passed in directly, without a press on the pivot. It replaces the move
  // begun on the body, and the object goes to selected instead of move.
  block->OnTouch(mover->GetState());
  EXPECT_EQ(block->GetComponent<ObjectState>()->objectState, BuildObjectsState::selected);
  Drag({1, -1});
  Drag({-2, 0.5f});
  Release({-2, 0.5f});
  // The pointer travels from (0, 0) to (-2, 0.5) in all, and the pivot goes from (1, 0) by that
  // amount to (-1, 0.5).
  ExpectNear(pivot->transform()->position(), {-1, 0.5f}, 1e-4f);
  ExpectNear(RootAt(block), {0, 0}, 1e-6f, "only the centre moves");
}

TEST_F(MoveStateTest, AStateOutlivedByItsListenersDoesNothing) {
  BuildObject* block = Make(BuildObjectType::rectangle, {0, 0});
  StateFunctions s = block->GetComponent<MoveState>()->GetState();
  ASSERT_EQ(s.onStart.count() + s.onUpdate.count() + s.onStop.count(), 3u) << "one listener each, still held";
  const size_t objects = scene->objects().size();
  scene->DestroyImmediate(block->gameObject());
  const size_t left = scene->objects().size();
  ASSERT_LT(left, objects) << "the part and its pieces are gone";
  // A call that reached the freed component would be caught by the sanitizers; one that reached a
  // live part would have built or moved something.
  s.onStart.Invoke();
  s.onUpdate.Invoke();
  s.onStop.Invoke();
  EXPECT_EQ(scene->objects().size(), left) << "nothing built or destroyed by the calls";
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr) << "no part selected by them";
}

}  // namespace
}  // namespace cw
