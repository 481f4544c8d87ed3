// The manipulation routine driven by the mouse: which handle a press reaches, and the start,
// per-frame and end steps of the state it starts.
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "build/ObjectState.h"
#include "build/Touchable.h"

namespace cw {
namespace {

struct Counts {
  int start = 0, update = 0, stop = 0;
};

class ManipulationTest : public BuildFixture {
 protected:
  /// Counts the calls of the state that the object's body handle starts.
  Counts* Watch(BuildObject* b) {
    auto* t = b->gameObject()->GetComponentInChildren<Touchable>();
    // Each Counts has its own heap allocation because the listeners keep its raw address. When a
    // second Watch grows the vector, only the unique_ptrs move, so the pointer returned for the
    // first object stays valid.
    counts.emplace_back(std::make_unique<Counts>());
    Counts* c = counts.back().get();
    t->state.onStart.AddListener([c] { ++c->start; });
    t->state.onUpdate.AddListener([c] { ++c->update; });
    t->state.onStop.AddListener([c] { ++c->stop; });
    return c;
  }
  std::vector<std::unique_ptr<Counts>> counts;
};

TEST_F(ManipulationTest, ATouchSelectsStartsUpdatesEachFrameAndStopsOnRelease) {
  BuildObject* block = Make(BuildObjectType::rectangle, {1, 1});
  Counts* c = Watch(block);
  std::vector<BuildObject*> selections;
  struct Listener {
    std::vector<BuildObject*>* out;
    // An event with an empty payload means the selection was cleared and is stored as nullptr. It
    // is tested first because any_cast by value throws on an empty any.
    void On(const std::any& a) { out->push_back(a.has_value() ? std::any_cast<BuildObject*>(a) : nullptr); }
  } listener{&selections};
  EventManager::Subscribe(ObjectBuilder::eOnSelectObjectChange, {&listener, &Listener::On});

  Press({1.5f, 1});
  EXPECT_EQ(ObjectBuilder::selectedObject(), block);
  EXPECT_EQ(selections, (std::vector<BuildObject*>{nullptr, block})) << "reset first, then select";
  EXPECT_EQ(c->start, 1);
  EXPECT_EQ(c->update, 1) << "the first step also updates";
  EXPECT_TRUE(cameraController->enableShiftControl());
  // The positions are x 1.5, 1.7 and 1.9. The first repeats the press position, so the count of 4
  // (1 from the start step plus 3 drags) shows that updates follow frames and not movement.
  for (int i = 0; i < 3; ++i) Drag({1.5f + 0.2f * float(i), 1});
  EXPECT_EQ(c->update, 4);
  EXPECT_EQ(c->stop, 0);

  Release({2, 1});
  EXPECT_EQ(c->stop, 1);
  EXPECT_EQ(c->update, 4) << "no update in the frame the touch is seen to end";
  EXPECT_FALSE(cameraController->enableShiftControl());
  EXPECT_FALSE(block->inManipulation());
  EXPECT_EQ(ObjectBuilder::selectedObject(), block) << "the selection outlasts the touch";
  // Idle frames after the release would expose a routine that is still running or restarts by
  // itself.
  Frames(3);
  EXPECT_EQ(c->start, 1);
  EXPECT_EQ(c->stop, 1);
}

TEST_F(ManipulationTest, PressesReachTheHighestPriorityThenTheNearestHandle) {
  gc->isCurLayerUp = false;
  BuildObject* back = Make(BuildObjectType::rectangle, {0, 0});     // x -2..2, z 0
  gc->isCurLayerUp = true;
  BuildObject* front = Make(BuildObjectType::rectangle, {1, 0});    // x -1..3, z -10
  BuildObject* bolt = Make(BuildObjectType::bolt, {2.5f, 0});       // z 0, behind the front block
  BuildObject* star = Make(BuildObjectType::star, {0, 3.5f});
  // At (0, 0) both blocks lie under the pointer and the front one wins by its nearer z. At (2.5,
  // 0) the front block is nearer again, yet the bolt behind it wins, so priority is compared
  // before depth. At (-1.5, 0) the front block, which begins at x -1, is not hit at all.
  const struct {
    Vector2 at;
    BuildObject* expected;
  } cases[] = {
      {{-1.5f, 0}, back},  {{0, 0}, front},   {{2.5f, 0}, bolt},
      {{0, 3.5f}, star},   {{-4, 4}, nullptr},  // empty space deselects
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at.x << "," << c.at.y);
    // Every case begins with a selected block, so the nullptr expected for empty space has to come
    // from the press itself.
    ObjectBuilder::SetSelectedObject(front);
    Press(c.at);
    EXPECT_EQ(ObjectBuilder::selectedObject(), c.expected);
    Release(c.at);
  }
}

TEST_F(ManipulationTest, NothingHappensOutsideBuildMode) {
  BuildObject* block = Make(BuildObjectType::rectangle);
  Counts* c = Watch(block);
  gc->isBuildMode = false;
  Press({0, 0});
  Release({0, 0});
  // The counters only go up from zero, so a sum of 0 proves that none of the three events fired.
  EXPECT_EQ(c->start + c->update + c->stop, 0);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  EXPECT_FALSE(cameraController->enableShiftControl());
}

TEST_F(ManipulationTest, ATouchOnAnotherObjectEndsTheFirstWithoutItsStop) {
  BuildObject* a = Make(BuildObjectType::rectangle, {-2.5f, 0});
  BuildObject* b = Make(BuildObjectType::circle, {2.5f, 0});
  Counts* ca = Watch(a);
  Counts* cb = Watch(b);
  SceneObject* aRoot = a->gameObject();
  // This extra start listener puts the first object into its move state, so the later check for
  // unselected sees a real change made by the takeover.
  a->gameObject()->GetComponentInChildren<Touchable>()->state.onStart.AddListener(
      [aRoot] { aRoot->SendMessage("MoveView"); });

  Press({-2.5f, 0});
  EXPECT_EQ(a->GetComponent<ObjectState>()->objectState, BuildObjectsState::move);
  // Another handle receives a touch while the first routine runs.
  b->gameObject()->GetComponentInChildren<Touchable>()->OnTouch();
  EXPECT_FALSE(a->inManipulation());
  EXPECT_EQ(a->GetComponent<ObjectState>()->objectState, BuildObjectsState::unselected);
  EXPECT_EQ(ObjectBuilder::selectedObject(), b);
  // The pointer is still down, so this drag and the release run the second object's routine. It
  // gets the one stop, while the first object keeps the single update of its own start step.
  Drag({-2, 0});
  Release({-2, 0});
  EXPECT_EQ(ca->stop, 0);
  EXPECT_EQ(cb->start, 1);
  EXPECT_EQ(cb->stop, 1);
  EXPECT_EQ(ca->update, 1);
}

TEST_F(ManipulationTest, TrashingTheDraggedPartLetsGoOfTheCamera) {
  BuildObject* block = Make(BuildObjectType::rectangle);
  Counts* c = Watch(block);
  // The raw pointer dangles once the block is destroyed. The Ref turns false instead and can still
  // be tested.
  Ref<BuildObject> ref(block);
  Press({0, 0});
  Drag({0.5f, 0});
  ASSERT_TRUE(cameraController->enableShiftControl());
  ObjectBuilder::DestroySelected();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(cameraController->enableShiftControl());
  // The pointer goes on moving and is then released with its object gone. Neither step may reach
  // the stop listener of the destroyed handle.
  Drag({1, 0});
  Release({1, 0});
  EXPECT_EQ(c->stop, 0);
}

}  // namespace
}  // namespace cw
