// Groups on the play screen: in group mode a drag on a joined part moves everything joined to it,
// gathered under a group that dissolves at the next unselect.
#include <any>
#include <vector>

#include "build/BuildObjectHelper.h"
#include "build/ComplexObject.h"
#include "build/MoveStateExtension.h"
#include "build/ObjectState.h"
#include "build/ScaleRectangleState.h"
#include "build/ZOrder.h"
#include "mechanisms/MechanismsFixture.h"

namespace cw {
namespace {

// Counts only the events that carry the complex kind. The pointer form of any_cast gives null for
// another payload type, so such events are passed over without an exception.
struct KindCounter {
  int complex = 0;
  void On(const std::any& a) {
    if (const auto* t = std::any_cast<BuildObjectType>(&a); t && *t == BuildObjectType::complex) ++complex;
  }
};

class GroupTest : public MechanismsFixture {
 protected:
  // The base set-up has to come first, since the controller instance used here must already exist.
  // Group mode is on by default for these tests; a case that needs it off switches it itself.
  void SetUp() override {
    MechanismsFixture::SetUp();
    EventManager::Subscribe(ObjectBuilder::eOnCreateBuldObject, {&created, &KindCounter::On});
    EventManager::Subscribe(ObjectBuilder::eOnDestroyBuldObject, {&destroyed, &KindCounter::On});
    GameController::instance()->isGroupMode = true;
  }
  static Vector2 BodyAt(const BuildObject* b) { return BodyOf(b)->transform()->position(); }
  static int OrderOf(const BuildObject* b) { return BodyOf(b)->GetComponent<SpriteRenderer>()->sortingOrder; }
  // The lookup starts from the part's body, not its root, and gives null when the part is in no
  // group.
  static ComplexObject* GroupOf(const BuildObject* b) { return ComplexObject::FindComplexFigure(BodyOf(b)); }
  /// Two blocks on the two layers, overlapping at x 1.5..2, bolted there.
  void TwoBoltedBlocks() {
    // Blocks are 4 wide, so the first spans x -2..2 and the second 1.5..5.5; the bolt at 1.75 sits
    // in the middle of the shared strip.
    a = Part(BuildObjectType::rectangle, {0, 0}, true);
    b = Part(BuildObjectType::rectangle, {3.5f, 0}, false);
    bolt = Drop(BuildObjectType::bolt, {1.75f, 0});
    ASSERT_TRUE(JointOf(bolt)->IsConnected());
    Frames(1);
  }
  KindCounter created, destroyed;
  BuildObject* a = nullptr;
  BuildObject* b = nullptr;
  BuildObject* bolt = nullptr;
};

TEST_F(GroupTest, DraggingOneOfTwoBoltedBlocksMovesBothUntilTheBackgroundIsTapped) {
  TwoBoltedBlocks();
  // The press at (-1, 0) lies on the first block only, clear of the second and of the bolt. The
  // drag is (3, -2), so the centres go from x 0 to 3 and from 3.5 to 6.5, both at y -2.
  DragTo({-1, 0}, {-1 + 3, 0 - 2});
  ComplexObject* group = GroupOf(a);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(GroupOf(b), group) << "one group holds both";
  EXPECT_EQ(group->objects.size(), 2u);
  EXPECT_EQ(group->objects.front().get(), BodyOf(a)) << "the touched body first";
  for (BuildObject* o : {a, b}) {
    EXPECT_EQ(o->transform()->parent(), group->transform());
    EXPECT_EQ(OrderOf(o), ZOrder::selectedOrderLayer);
    EXPECT_EQ(o->GetComponent<ObjectState>()->objectState, BuildObjectsState::move)
        << "the selected group shows its blocks as moved";
  }
  EXPECT_NEAR(BodyAt(a).x, 3, 1e-4f);
  EXPECT_NEAR(BodyAt(b).x, 6.5f, 1e-4f);
  EXPECT_NEAR(BodyAt(b).y, -2, 1e-4f);
  EXPECT_TRUE(JointOf(bolt)->IsConnected()) << "the bolt inside stays joined";
  EXPECT_EQ(JointOf(bolt)->connectedTo.get(), BodyOf(b));

  // A second drag on the other member moves the same group.
  DragTo({6.5f, -2}, {6.5f, 1});
  EXPECT_EQ(GroupOf(b), group);
  // The second drag lifts the other block by 3, from y -2 to 1, and the first block must rise with
  // it.
  EXPECT_NEAR(BodyAt(a).y, 1, 1e-4f);
  EXPECT_EQ(created.complex, 1) << "no second group";

  Tap(Px({-12, 8}));  // the background
  for (BuildObject* o : {a, b}) {
    EXPECT_EQ(o->transform()->parent(), nullptr) << "roots again";
    EXPECT_EQ(OrderOf(o), ZOrder::normalOrderLayer);
    EXPECT_EQ(o->GetComponent<ObjectState>()->objectState, BuildObjectsState::unselected);
  }
  // Leaving the group keeps the world positions: the blocks stay where the two drags put them.
  EXPECT_NEAR(BodyAt(a).x, 3, 1e-4f);
  EXPECT_NEAR(BodyAt(b).y, 1, 1e-4f);
  // The blocks are free right after the tap, but the group's absence from the scene is checked
  // only once another frame has run.
  Frames(1);
  EXPECT_EQ(ComplexObject::FindComplexFigure(BodyOf(a)), nullptr);
  EXPECT_EQ(scene->FindObjectOfType<ComplexObject>(), nullptr) << "the group object is gone";
  EXPECT_EQ(destroyed.complex, 0) << "not through the factory";
  EXPECT_TRUE(JointOf(bolt)->IsConnected());
}

TEST_F(GroupTest, WhoMovesWithTheDraggedPart) {
  // A block bolted only to the panel; a loose wheel; outside group mode, a bolted block.
  BuildObject* pinned = Part(BuildObjectType::rectangle, {-10, 0});
  Drop(BuildObjectType::bolt, {-10, 0.5f});
  BuildObject* loose = Part(BuildObjectType::circle, {10, 0});
  TwoBoltedBlocks();
  // Zero members and one member are different results: the pinned block gets a group holding just
  // itself, while the loose wheel gets none.
  const struct {
    const char* name;
    BuildObject* part;
    bool groupMode;
    size_t members;  // 0: no group
  } cases[] = {
      {"pinned to the panel: a group of itself", pinned, true, 1},
      {"no connectors: alone", loose, true, 0},
      {"joined, outside group mode: alone", a, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    GameController::instance()->isGroupMode = c.groupMode;
    const Vector2 at = BodyAt(c.part);
    const Vector2 other = BodyAt(b);
    // The grip is half a unit below the centre, which keeps it off the bolt half a unit above the
    // pinned block's centre and still on each part.
    DragTo(at + Vector2{0, -0.5f}, at + Vector2{1, -0.5f});
    ComplexObject* group = GroupOf(c.part);
    EXPECT_EQ(group ? group->objects.size() : 0u, c.members);
    EXPECT_NEAR(BodyAt(c.part).x, at.x + 1, 1e-4f);
    if (c.part == a) {
      EXPECT_NEAR(BodyAt(b).x, other.x, 1e-4f) << "the other block stays";
    }
    BuildObjectHelper::ResetAllState(nullptr);  // as the group switch does: any group dissolves
  }
}

TEST_F(GroupTest, TheFrameHoldsEveryMembersScaleFrame) {
  // A 4 x 2 block at (0, 0) and a 2 x 2 block at (2.5, 0), frame gap 0.5.
  TwoBoltedBlocks();
  // Moves the second block by hand to span x 1.5..3.5, keeping its depth. The bolt at 1.75 is
  // still over both blocks.
  b->transform()->SetPosition({2.5f, 0, b->transform()->position().z});
  BodyOf(b)->GetComponent<SpriteRenderer>()->size = {2, 2};
  // The size was written straight to the sprite, so the block's own frame is refreshed before the
  // group measures it, and the bolt then rechecks its connection.
  b->GetComponent<ScaleRectangleState>()->UpdateView();
  JointOf(bolt)->UpdateConnection();
  ASSERT_TRUE(JointOf(bolt)->IsConnected());
  ComplexObject* group = ComplexObject::BuildComplexFigre(BodyOf(a));
  ASSERT_NE(group, nullptr);
  // With the gap, the first block's frame spans x -2.5..2.5 and the second's 1..4, both y
  // -1.5..1.5. The group takes the outermost edges: left from the first, right from the second.
  const struct {
    SceneObject* corner;
    Vector2 at;
  } corners[] = {{group->cornerUpLeft.get(), {-2.5f, 1.5f}},
                 {group->cornerDownLeft.get(), {-2.5f, -1.5f}},
                 {group->cornerUpRight.get(), {4, 1.5f}},
                 {group->cornerDownRight.get(), {4, -1.5f}}};
  for (const auto& c : corners) {
    ASSERT_NE(c.corner, nullptr);
    EXPECT_NEAR(c.corner->transform()->position().x, c.at.x, 1e-4f);
    EXPECT_NEAR(c.corner->transform()->position().y, c.at.y, 1e-4f);
  }
}

}  // namespace
}  // namespace cw
