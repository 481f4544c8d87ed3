// Chains drawn the way a player draws them: select a block, press a chain button, press on the
// block and drag away from it; lifting the finger ends the chain.
#include <algorithm>
#include <cmath>
#include <vector>

#include "MechanismsFixture.h"
#include "build/BuildObjectHelper.h"
#include "build/ScaleCircleState.h"
#include "build/ScaleRectangleState.h"
#include "build/ZOrder.h"
#include "content/screens/PlayScene.h"
#include "mechanisms/ChainController.h"
#include "mechanisms/TrackChain.h"
#include "persistence/SolutionStorage.h"
#include "persistence/UndoneManager.h"
#include "platform/ui/CanvasSystem.h"
#include "ui/ToolsButton.h"

namespace cw {
namespace {

class ChainTest : public MechanismsFixture {
 protected:
  /// A block of `size` centred at `pos`, turned by `deg`.
  BuildObject* Block(Vector2 pos, Vector2 size, float deg = 0) {
    BuildObject* b = Place(BuildObjectType::rectangle, pos);
    BodyOf(b)->GetComponent<SpriteRenderer>()->size = size;
    b->transform()->SetRotation(deg);
    b->GetComponent<ScaleRectangleState>()->OnStart();
    b->gameObject()->SendMessage("UnselectedView");
    return b;
  }
  std::vector<BuildObject*> All(BuildObjectType type) const {
    std::vector<BuildObject*> out;
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>())
      if (b->type == type) out.push_back(b);
    return out;
  }
  void PressControl(const char* name) {
    CanvasSystem::Current()->Layout();
    Vector2 p;
    ASSERT_TRUE(CanvasSystem::FindControlCenter(name, &p)) << name;
    Tap(p);
  }
  /// Selects the block with a tap and switches chain mode on with the named button.
  void ChainModeOn(BuildObject* block, const char* button = "ChainButton") {
    Tap(Px(Vector2(BodyOf(block)->transform()->position())));
    Frames(40);  // the toolbar settles
    ASSERT_EQ(ObjectBuilder::selectedObject(), block);
    PressControl(button);
    ASSERT_TRUE(GameController::isChainMode);
  }
  /// Press on `from`, drag through `path` one frame each; the finger stays down.
  void DrawThrough(Vector2 from, const std::vector<Vector2>& path) {
    Press(from);
    for (Vector2 p : path) Drag(p);
  }
  /// Straight drag from `from` by `by` in `steps` frames, then released there.
  void Draw(Vector2 from, Vector2 by, int steps = 20) {
    std::vector<Vector2> path;
    for (int i = 1; i <= steps; ++i) path.push_back(from + by * (float(i) / float(steps)));
    DrawThrough(from, path);
    Release(from + by);
  }
  static Vector2 At(const BuildObject* b) { return Vector2(b->transform()->position()); }
  /// The links the chain laid: every block but the template, in the order they were laid.
  std::vector<BuildObject*> Links(const BuildObject* templ) const {
    std::vector<BuildObject*> out;
    for (BuildObject* b : All(BuildObjectType::rectangle))
      if (b != templ) out.push_back(b);
    return out;
  }
};

TEST_F(ChainTest, TheFirstLinkIsLaidOnlyOnceTheFingerLeavesTheTemplate) {
  // Template 2 x 0.5 at angle 0: along its length the first link comes when the finger is more
  // than 2 from its centre, 1.8 along with the bolt at 0.9; across it past 0.5, 0.45 along.
  struct Case {
    Vector2 size, nearEdge, drag, link, bolt;
  };
  const Vector2 o{-2, 3};
  // The diagonal drags leave the template past both edges in one move.
  const Case cases[] = {
      {{2, 0.5f}, {1.98f, 0}, {2.03f, 0}, {1.8f, 0}, {0.9f, 0}},        // right
      {{2, 0.5f}, {-1.98f, 0}, {-2.03f, 0}, {-1.8f, 0}, {-0.9f, 0}},    // left
      {{2, 0.5f}, {0, 0.48f}, {0, 0.53f}, {0, 0.45f}, {0, 0.225f}},     // up: across the width
      {{2, 0.5f}, {0.8f, 0.3f}, {2.2f, 1.0f}, {1.8f, 0}, {0.9f, 0}},    // diagonal: along the longer side
      {{1, 1}, {0.4f, 0.4f}, {1.2f, 1.2f}, {0, 0.9f}, {0, 0.45f}},      // a square chains along y
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << "," << c.drag.y);
    BuildObject* templ = Block(o, c.size);
    ChainModeOn(templ);
    // Short of the edge nothing is laid.
    DrawThrough(o, {o + c.nearEdge * 0.5f, o + c.nearEdge});
    EXPECT_EQ(Links(templ).size(), 1u) << "only the copy following the finger";
    EXPECT_TRUE(All(BuildObjectType::bolt).empty());
    Drag(o + c.drag);
    Release(o + c.drag);
    std::vector<BuildObject*> links = Links(templ);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_NEAR(At(links[0]).x, o.x + c.link.x, 1e-3f);
    EXPECT_NEAR(At(links[0]).y, o.y + c.link.y, 1e-3f);
    std::vector<BuildObject*> bolts = All(BuildObjectType::bolt);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_NEAR(At(bolts[0]).x, o.x + c.bolt.x, 1e-3f);
    EXPECT_NEAR(At(bolts[0]).y, o.y + c.bolt.y, 1e-3f);
    EXPECT_TRUE(JointOf(bolts[0])->IsConnected());
    EXPECT_EQ(JointOf(bolts[0])->connectedFrom.get(), BodyOf(links[0])) << "the newer link, in front, carries it";
    EXPECT_EQ(JointOf(bolts[0])->connectedTo.get(), BodyOf(templ));
    // The template stays where it was; chain mode is over.
    EXPECT_NEAR(At(templ).x, o.x, 1e-4f);
    EXPECT_NEAR(At(templ).y, o.y, 1e-4f);
    EXPECT_FALSE(GameController::isChainMode);
    EXPECT_FALSE(ZOrder::instance()->lockZOrder);
    EXPECT_EQ(scene->Find("ChainRotatePoint"), nullptr);
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>()) ObjectBuilder::Destroy(b);
    Frames(1);
  }
}

// The template is drawn unselected once the first link is laid: nothing is selected after the
// chain, the trash is away, and a press where it stood deletes nothing.
TEST_F(ChainTest, AfterAChainNothingIsSelectedAndTheTrashDeletesNothing) {
  BuildObject* templ = Block({-2, 3}, {2, 0.5f});
  const Ref<BuildObject> kept = templ;
  ChainModeOn(templ);
  // Where the trash stands while the template is selected.
  CanvasSystem::Current()->Layout();
  Vector2 trash;
  ASSERT_TRUE(CanvasSystem::FindControlCenter("TrashButton", &trash));
  Draw({-2, 3}, {6, 0});
  Frames(40);  // the toolbar settles
  const size_t parts = scene->FindObjectsOfType<BuildObject>().size();
  ASSERT_GT(Links(templ).size(), 1u);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
  CanvasSystem::Current()->Layout();
  Vector2 at;
  EXPECT_FALSE(CanvasSystem::FindControlCenter("TrashButton", &at)) << "no selection, no trash";
  // A press where it stood deletes nothing.
  Tap(trash);
  Frames(2);
  EXPECT_EQ(scene->FindObjectsOfType<BuildObject>().size(), parts);
  EXPECT_TRUE(kept) << "the template is still there";
}

TEST_F(ChainTest, TheNextLinkComesAtOneLengthAlongButOnlyPastOneWidthAcross) {
  BuildObject* templ = Block({0, 3}, {2, 0.5f});
  BuildObject* copy = Block({0, 3}, {2, 0.5f});
  BuildObject* last = Block({0, 0}, {2, 0.5f});
  struct Case {
    Vector2 dir, finger;
    bool ready;
  };
  const Case cases[] = {
      {{1, 0}, {1.99f, 0}, false}, {{1, 0}, {2, 0}, true},        // along: at exactly one length
      {{0, 1}, {0, 0.5f}, false},  {{0, 1}, {0, 0.51f}, true},    // across: strictly past one width
  };
  for (const Case& c : cases) {
    TrackChain track(templ->gameObject(), copy->gameObject());
    track.pfnUpdate = &TrackChain::ChainUpdate;
    track.prevChainTransform = last->gameObject();
    track.chainDirrection = c.dir;
    EXPECT_EQ(track.Update(c.finger), c.ready) << c.finger.x << "," << c.finger.y;
  }
}

TEST_F(ChainTest, ADrawnChainFollowsTheFingerAndRivetsEveryPairInFixedMode) {
  for (const bool fixed : {false, true}) {
    SCOPED_TRACE(fixed ? "fixed chain" : "chain");
    const Vector2 o{-6, 3};
    BuildObject* templ = Block(o, {2, 0.5f});
    ChainModeOn(templ, fixed ? "FixedChainButton" : "ChainButton");
    Draw(o, {7.6f, 0}, 40);
    const std::vector<BuildObject*> links = Links(templ);
    ASSERT_EQ(links.size(), 4u) << "a link each 1.8 once the finger is past 2";
    const BuildObjectType joint = fixed ? BuildObjectType::rivet : BuildObjectType::bolt;
    const BuildObjectType other = fixed ? BuildObjectType::bolt : BuildObjectType::rivet;
    EXPECT_EQ(All(joint).size(), links.size());
    EXPECT_TRUE(All(other).empty());
    // Every joint joins two neighbours, each link in front of the one before it.
    std::vector<const SceneObject*> bodies{BodyOf(templ)};
    for (BuildObject* l : links) bodies.push_back(BodyOf(l));
    for (size_t i = 1; i < bodies.size(); ++i)
      EXPECT_LT(bodies[i]->transform()->position().z, bodies[i - 1]->transform()->position().z);
    for (BuildObject* j : All(joint)) {
      Joint* jt = JointOf(j);
      ASSERT_TRUE(jt->IsConnected());
      EXPECT_EQ(fixed, jt->fixedJoint.get() != nullptr);
      EXPECT_EQ(fixed, jt->hinge.get() == nullptr);
      const auto from = std::find(bodies.begin(), bodies.end(), jt->connectedFrom.get());
      const auto to = std::find(bodies.begin(), bodies.end(), jt->connectedTo.get());
      ASSERT_TRUE(from != bodies.end() && to != bodies.end());
      EXPECT_EQ(from - to, 1);
    }
    for (size_t i = 0; i < links.size(); ++i) EXPECT_NEAR(At(links[i]).x, o.x + 1.8f * float(i + 1), 1e-3f);
    for (BuildObject* b : scene->FindObjectsOfType<BuildObject>()) ObjectBuilder::Destroy(b);
    Frames(1);
  }
}

TEST_F(ChainTest, TheNewestLinkSwingsAboutItsRearJointTowardsTheFinger) {
  const Vector2 o{-6, 0};
  BuildObject* templ = Block(o, {2, 0.5f});
  ChainModeOn(templ);
  // Right past the first link, then up: the first link turns about the bolt at 0.9.
  DrawThrough(o, {o + Vector2{1, 0}, o + Vector2{2.1f, 0}, o + Vector2{1.5f, 1.2f}, o + Vector2{0.9f, 1.5f}});
  std::vector<BuildObject*> links = Links(templ);
  ASSERT_EQ(links.size(), 2u) << "the laid link and the copy";
  BuildObject* laid = links[0];
  EXPECT_NEAR(laid->transform()->eulerZ(), 90, 0.5f) << "pointing at the finger straight above the joint";
  EXPECT_NEAR(At(laid).x, o.x + 0.9f, 1e-3f);
  EXPECT_NEAR(At(laid).y, o.y + 0.9f, 1e-3f);
  Release(o + Vector2{0.9f, 1.5f});
  // The swung link is a free root again, with its bolt under the joint.
  EXPECT_EQ(laid->transform()->parent(), nullptr);
  EXPECT_EQ(Links(templ).size(), 1u);
  EXPECT_TRUE(JointOf(All(BuildObjectType::bolt)[0])->IsConnected());
}

TEST_F(ChainTest, LiftingBeforeTheFirstLinkLeavesTheTemplateAloneAndEndsChainMode) {
  const Vector2 o{-2, 3};
  BuildObject* templ = Block(o, {2, 0.5f});
  ChainModeOn(templ);
  const int steps = UndoneManager::undone->curPosition;
  Draw(o, {1.5f, 0.3f}, 6);
  EXPECT_EQ(All(BuildObjectType::rectangle).size(), 1u);
  EXPECT_TRUE(All(BuildObjectType::bolt).empty());
  EXPECT_NEAR(At(templ).x, o.x, 1e-4f);
  EXPECT_NEAR(At(templ).y, o.y, 1e-4f);
  EXPECT_NEAR(templ->transform()->eulerZ(), 0, 1e-4f);
  EXPECT_FALSE(GameController::isChainMode);
  EXPECT_FALSE(Named("ChainModeOn")->activeSelf());
  EXPECT_EQ(UndoneManager::undone->curPosition, steps) << "nothing to undo";
}

TEST_F(ChainTest, AChainIsAnOrdinaryMachinePartForPlaySaveReloadAndUndo) {
  const Vector2 o{-6, 3};
  BuildObject* templ = Block(o, {2, 0.5f});
  Drop(BuildObjectType::bolt, o - Vector2{0.8f, 0});  // hung on the panel
  UndoneManager::Step();
  ChainModeOn(templ);
  Draw(o, {5.7f, 0}, 30);
  ASSERT_EQ(All(BuildObjectType::rectangle).size(), 4u);
  ASSERT_EQ(All(BuildObjectType::bolt).size(), 4u);

  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  Frames(30);
  PressPlayButton();
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  auto joined = [&] {
    int n = 0;
    for (BuildObject* b : All(BuildObjectType::bolt)) n += JointOf(b)->IsConnected() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(All(BuildObjectType::rectangle).size(), 4u);
  EXPECT_EQ(joined(), 4);

  // Saved and read back on a fresh screen.
  const std::string machine = SolutionStorage::Solution2String();
  ASSERT_TRUE(SceneManager::LoadNow("PlayScene"));
  scene = SceneManager::Current();
  Frames(1);
  SolutionStorage::String2Solution(machine);
  Frames(1);
  EXPECT_EQ(All(BuildObjectType::rectangle).size(), 4u);
  EXPECT_EQ(joined(), 4);

  // One undo takes a whole drawn chain away.
  UndoneManager::Step();
  templ = nullptr;
  for (BuildObject* b : All(BuildObjectType::rectangle))
    if (std::fabs(At(b).x - o.x) < 1e-3f) templ = b;
  ASSERT_NE(templ, nullptr);
  ChainModeOn(templ);
  Draw(o, {0, -2.1f}, 10);  // across the width: a link each 0.45
  ASSERT_GT(All(BuildObjectType::rectangle).size(), 5u);
  UndoneManager::instance()->OnUndone();
  Frames(1);
  EXPECT_EQ(All(BuildObjectType::rectangle).size(), 4u);
  EXPECT_EQ(joined(), 4);
}

TEST_F(ChainTest, InGroupModeDraggingALinkMovesTheWholeChainJoined) {
  const Vector2 o{-6, 3};
  BuildObject* templ = Block(o, {2, 0.5f});
  ChainModeOn(templ);
  Draw(o, {3.9f, 0}, 20);
  const std::vector<BuildObject*> links = Links(templ);
  ASSERT_EQ(links.size(), 2u);
  GameController::instance()->isGroupMode = true;
  const Vector2 grab = At(links[1]) + Vector2{0.5f, 0};
  DragTo(grab, grab + Vector2{1, -2});
  Frames(2);
  for (const BuildObject* b : {templ, links[0], links[1]}) {
    EXPECT_NEAR(At(b).y, o.y - 2, 1e-3f);
  }
  EXPECT_NEAR(At(templ).x, o.x + 1, 1e-3f);
  for (BuildObject* j : All(BuildObjectType::bolt)) EXPECT_TRUE(JointOf(j)->IsConnected());
  GameController::instance()->isGroupMode = false;
}

TEST_F(ChainTest, TheToolCountsLimitTheLinks) {
  // One block left besides the template: one link, however far the finger goes.
  const Vector2 o{-6, 3};
  BuildObject* templ = Block(o, {2, 0.5f});
  for (ToolsButton* b : scene->FindObjectsOfType<ToolsButton>())
    if (b->type == BuildObjectType::rectangle) b->countObjects = 1;
  ChainModeOn(templ);
  Draw(o, {8, 0}, 40);
  EXPECT_EQ(Links(templ).size(), 1u);
  for (ToolsButton* b : scene->FindObjectsOfType<ToolsButton>()) {
    if (b->type == BuildObjectType::rectangle) {
      EXPECT_EQ(b->countObjects, 0);
    }
  }
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

class ChainMachineTest : public ChainTest {
 protected:
  /// A chain of `links` drawn to the right from a 2 x 0.5 template at `o`.
  BuildObject* DrawnChain(Vector2 o, int links) {
    BuildObject* templ = Block(o, {2, 0.5f});
    ChainModeOn(templ);
    const float reach = 1.8f * float(links) + 0.25f;
    Draw(o, {reach, 0}, int(reach / 0.2f));
    EXPECT_EQ(Links(templ).size(), size_t(links));
    return templ;
  }
  float WorstGap() const {
    float worst = 0;
    for (BuildObject* b : All(BuildObjectType::bolt)) worst = std::max(worst, Gap(JointOf(b)));
    return worst;
  }
};

TEST_F(ChainMachineTest, ABoltedChainBridgeBetweenTwoLedgesHoldsARollingWheel) {
  // Ledges with their tops at y 0 and a gap of 18 between them; the chain lies on them, bolted
  // to the panel at both ends.
  for (float x : {-11.0f, 11.0f}) Place(BuildObjectType::sRectangle, {x, -0.5f});
  const Vector2 o{-9, 0.3f};
  BuildObject* templ = DrawnChain(o, 10);
  Drop(BuildObjectType::bolt, o - Vector2{0.8f, 0});
  Drop(BuildObjectType::bolt, o + Vector2{18.8f, 0});
  BuildObject* wheel = Part(BuildObjectType::circle, {-6, 0.55f + 0.8f + 0.05f});
  BodyOf(wheel)->transform()->SetLocalScale({0.5f, 0.5f, 1});
  wheel->GetComponent<ScaleCircleState>()->OnStart();
  wheel->gameObject()->SendMessage("UnselectedView");
  Frames(1);
  for (BuildObject* b : All(BuildObjectType::bolt)) ASSERT_TRUE(JointOf(b)->IsConnected());
  ASSERT_FALSE(BuildObjectHelper::CheckForErrors());

  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  Rigidbody2D* rb = BodyOf(wheel)->GetComponent<Rigidbody2D>();
  rb->SetVelocity({5, 0});
  float worstGap = 0, lowest = 1e9f;
  FramesUndrawn(240, [&] {
    worstGap = std::max(worstGap, WorstGap());
    lowest = std::min(lowest, BodyOf(wheel)->transform()->position().y);
  });
  const Vector3 w = BodyOf(wheel)->transform()->position();
  EXPECT_GT(w.x, -2) << "it rolled along the bridge";
  EXPECT_GT(lowest, -2.5f) << "the bridge sags but holds it; the ground is at -6";
  EXPECT_LT(worstGap, 0.05f) << "no link parted";
  Frames(1);
  (void)templ;
}

TEST_F(ChainMachineTest, AChainHangingFromThePanelSwingsWithoutLinksParting) {
  const Vector2 o{-6, 3};
  DrawnChain(o, 5);
  Drop(BuildObjectType::bolt, o - Vector2{0.8f, 0});
  Frames(1);
  BuildObject* tip = nullptr;
  for (BuildObject* b : All(BuildObjectType::rectangle))
    if (!tip || At(b).x > At(tip).x) tip = b;
  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  float worstGap = 0, lowestTip = 1e9f;
  FramesUndrawn(240, [&] {
    worstGap = std::max(worstGap, WorstGap());
    lowestTip = std::min(lowestTip, BodyOf(tip)->transform()->position().y);
  });
  EXPECT_LT(lowestTip, o.y - 6) << "the chain swung down";
  EXPECT_LT(worstGap, 0.05f);
}

}  // namespace
}  // namespace cw
