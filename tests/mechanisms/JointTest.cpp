// Connectors on the play screen: which bodies a dropped connector joins, where it snaps, the
// physics joint it makes, the roles it keeps when re-evaluated, and its error state.
#include <cmath>
#include <string>

#include "MechanismsFixture.h"
#include "build/ColorSheme.h"
#include "build/Highlight.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

// Puts parts on the play screen, drops a connector on them and reads back what its Joint decided.
// The order matters: bodies must be in place first, because the drop sends "MoveStop" and that is
// when the pair is chosen. The body in front becomes connectedFrom, which owns the physics joint
// and becomes the connector's parent, while connectedTo keeps the connector in its HingeManager
// list. Later tests re-evaluate that pair, drag or destroy the connector, or name the bodies by
// number.
class ConnectorJointTest : public MechanismsFixture {};

TEST_F(ConnectorJointTest, ADroppedBoltJoinsTheTwoBodiesUnderItsCentre) {
  // Each case on its own stretch of the panel; x of the part, then the bolt's offset from it.
  enum class Under { PanelOnly, Nothing, Block, Wheel, ScaledBlock, TurnedBlock };
  // The wheel rows fix the snap rule: it is judged per axis and is strict. (0.29, -0.29) is about
  // 0.41 from the centre yet snaps, as both offsets are below 0.3; (0.3, 0) stays put. Blocks have
  // no such snap, so a bolt at (0.1, 0.1) keeps its place.
  const struct {
    const char* name;
    Under under;
    float x;
    Vector2 offset;
    bool joined;
    // In the body's own space, so scale and turn are taken out: 1 to the right on a body scaled by
    // 2 gives 0.5, and 1 up on a part turned by 90 gives (1, 0).
    Vector2 anchor;   // the hinge anchor on the carrying body
    Vector2 boltAt;   // where the bolt ends up, from the part's centre
  } cases[] = {
      {"over the panel only", Under::PanelOnly, -30, {0, 15}, false, {}, {0, 15}},
      {"outside the panel", Under::Nothing, 60, {0, 0}, false, {}, {0, 0}},
      {"block and panel", Under::Block, -24, {1, 0.5f}, true, {1, 0.5f}, {1, 0.5f}},
      {"block near its centre: no snap", Under::Block, -16, {0.1f, 0.1f}, true, {0.1f, 0.1f}, {0.1f, 0.1f}},
      {"wheel just inside the snap", Under::Wheel, -8, {0.29f, -0.29f}, true, {0, 0}, {0, 0}},
      {"wheel at the snap distance", Under::Wheel, 0, {0.3f, 0}, true, {0.3f, 0}, {0.3f, 0}},
      {"block scaled (2, 1)", Under::ScaledBlock, 10, {1, 0}, true, {0.5f, 0}, {1, 0}},
      {"block turned by 90", Under::TurnedBlock, 22, {0, 1}, true, {1, 0}, {0, 1}},
  };
  // `part` stays null in the two cases that put no part under the bolt.
  struct Placed {
    BuildObject* part = nullptr;
    BuildObject* bolt = nullptr;
  };
  std::vector<Placed> placed;
  for (const auto& c : cases) {
    Placed p;
    const Vector2 at{c.x, 0};
    if (c.under == Under::Block || c.under == Under::ScaledBlock || c.under == Under::TurnedBlock)
      p.part = Part(BuildObjectType::rectangle, at);
    if (c.under == Under::Wheel) p.part = Part(BuildObjectType::circle, at);
    // The scale goes on the body's transform, the one the hinge anchor is measured in, while the
    // turn in the next case goes on the whole part.
    if (c.under == Under::ScaledBlock) BodyOf(p.part)->transform()->SetLocalScale({2, 1, 1});
    if (c.under == Under::TurnedBlock) p.part->transform()->SetRotation(90);
    placed.push_back(p);
  }
  // A second pass, so that each part already has its final scale and angle when its bolt works out
  // the anchor.
  for (size_t i = 0; i < std::size(cases); ++i)
    placed[i].bolt = Drop(BuildObjectType::bolt, Vector2{cases[i].x, 0} + cases[i].offset);

  for (size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.name);
    BuildObject* bolt = placed[i].bolt;
    Joint* j = JointOf(bolt);
    auto* view = bolt->GetComponent<ConnectorView>();
    const Vector3 at = bolt->transform()->position();
    EXPECT_NEAR(at.x, c.x + c.boltAt.x, 1e-4f);
    EXPECT_NEAR(at.y, c.boltAt.y, 1e-4f);
    EXPECT_EQ(j->IsConnected(), c.joined);
    EXPECT_EQ(j->state->IsError(), !c.joined);
    EXPECT_EQ(view->selectedAria->enabled(), !c.joined) << "the marker shows an unjoined connector";
    EXPECT_EQ(view->mainIcon->color == ColorSheme::Current().errorMainIcon, !c.joined);
    // The unjoined cases must leave the loop here: they have no part, and BodyOf below would go
    // through a null pointer.
    if (!c.joined) {
      EXPECT_FALSE(j->hinge);
      EXPECT_EQ(bolt->transform()->parent(), nullptr);
      continue;
    }
    SceneObject* body = BodyOf(placed[i].part);
    EXPECT_EQ(j->connectedFrom.get(), body) << "the part lies in front of the panel";
    EXPECT_EQ(j->connectedTo.get(), Panel());
    EXPECT_EQ(bolt->transform()->parent(), body->transform()) << "the carrier takes the connector along";
    // Smaller z is nearer the viewer: front parts lie at -10, back ones at 0.
    EXPECT_NEAR(at.z, body->transform()->position().z - 0.05f, 1e-4f) << "just in front of its carrier";
    ASSERT_TRUE(j->hinge);
    EXPECT_EQ(j->hinge->gameObject(), body);
    EXPECT_EQ(j->hinge->connectedBody(), Panel()->GetComponent<Rigidbody2D>());
    EXPECT_NEAR(j->hinge->anchor().x, c.anchor.x, 1e-4f);
    EXPECT_NEAR(j->hinge->anchor().y, c.anchor.y, 1e-4f);
    // Only the far body is asked; the carrier is tied to the bolt by parenthood instead.
    EXPECT_TRUE(Lists(Panel(), bolt));
  }
}

// A connector that holds a part to the background sits on a stone plate, as the level's fixed
// pieces look; one that joins two parts, or nothing, does not. The plate follows a later drag.
TEST_F(ConnectorJointTest, AConnectorHoldingToTheBackgroundShowsIt) {
  // False also when the mark or its renderer does not exist, so the negative checks hold for a
  // connector that never had a plate; the check on `pinned` proves that one can appear.
  const auto plate = [](const BuildObject* c) {
    Transform* t = c->transform()->Find("backgroundMark");
    auto* sr = t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
    return sr && sr->enabled();
  };
  Place(BuildObjectType::circle, {-6, 0});
  BuildObject* pinned = Drop(BuildObjectType::bolt, {-6, 0});
  Place(BuildObjectType::rectangle, {4, 0});
  // The flag decides the layer of whatever is placed next. The wheel goes behind the block, and
  // the flag is put back so that later objects land in front.
  GameController::instance()->isCurLayerUp = false;
  Place(BuildObjectType::circle, {5, 0});
  GameController::instance()->isCurLayerUp = true;
  BuildObject* axle = Drop(BuildObjectType::bolt, {5, 0});
  BuildObject* loose = Drop(BuildObjectType::bolt, {-30, 15});
  Frames(1);
  ASSERT_TRUE(JointOf(pinned)->IsConnected());
  ASSERT_TRUE(JointOf(axle)->IsConnected());
  EXPECT_TRUE(plate(pinned)) << "wheel and background";
  EXPECT_FALSE(plate(axle)) << "block and wheel";
  EXPECT_FALSE(plate(loose)) << "joins nothing";
  // Dragged onto the block and wheel: the plate goes.
  DragTo({-6, 0}, {4.6f, 0.3f});
  Frames(1);
  EXPECT_FALSE(plate(pinned));
}

// The body is searched for components as well as the Joint's own references, so a joint of the
// wrong kind left on the body would show up too.
TEST_F(ConnectorJointTest, EachConnectorKindMakesItsOwnPhysicsJoint) {
  const struct {
    BuildObjectType kind;
    bool fixed, motor;
  } cases[] = {
      {BuildObjectType::bolt, false, false},
      {BuildObjectType::motor, false, true},
      {BuildObjectType::rivet, true, false},
  };
  // Every kind gets a fresh block 10 further on, so that the joint found on a body can only come
  // from the connector under test.
  float x = -20;
  for (const auto& c : cases) {
    SCOPED_TRACE(BuildObjectTypeName(c.kind));
    BuildObject* block = Part(BuildObjectType::rectangle, {x, 0});
    Joint* j = JointOf(Drop(c.kind, {x + 1, 0}));
    x += 10;
    ASSERT_TRUE(j->IsConnected());
    SceneObject* body = BodyOf(block);
    EXPECT_EQ(j->isFixed, c.fixed);
    EXPECT_EQ(body->GetComponent<FixedJoint2D>() != nullptr, c.fixed);
    EXPECT_EQ(body->GetComponent<HingeJoint2D>() != nullptr, !c.fixed);
    EXPECT_EQ(bool(j->fixedJoint), c.fixed);
    EXPECT_EQ(bool(j->hinge), !c.fixed);
    if (c.fixed) {
      EXPECT_NEAR(j->fixedJoint->anchor().x, 1, 1e-4f);
      // A rivet has no hinge, and the motor checks below would read through an empty reference.
      continue;
    }
    // A motor's hinge is driven from the start, at speed 0 with a torque limit of 200, so it holds
    // its wheel until a speed is set; a bolt's hinge turns freely.
    EXPECT_EQ(j->hinge->useMotor(), c.motor);
    if (c.motor) {
      EXPECT_FLOAT_EQ(j->hinge->motor().maxMotorTorque, 200);
      EXPECT_FLOAT_EQ(j->hinge->motor().motorSpeed, 0);
    }
  }
}

// Nearest means depth, not distance to a centre: the bolt is 1.5 from the front block's centre and
// 0.5 from the back one's, yet the front block is connectedFrom.
TEST_F(ConnectorJointTest, OfThreeBodiesTheTwoNearestAreJoined) {
  BuildObject* front = Part(BuildObjectType::rectangle, {0, 0}, true);
  BuildObject* back = Part(BuildObjectType::rectangle, {1, 0}, false);
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1.5f, 0});
  Joint* j = JointOf(bolt);
  EXPECT_EQ(j->connectedFrom.get(), BodyOf(front));
  EXPECT_EQ(j->connectedTo.get(), BodyOf(back));
  EXPECT_TRUE(Lists(BodyOf(back), bolt));
  EXPECT_FALSE(Lists(Panel(), bolt)) << "the panel under both is left out";
  EXPECT_EQ(j->hinge->connectedBody(), BodyOf(back)->GetComponent<Rigidbody2D>());
}

TEST_F(ConnectorJointTest, UpdateConnectionKeepsItsPairWhileBothBodiesLieUnderIt) {
  BuildObject* a = Part(BuildObjectType::rectangle, {0, 0}, true);   // z -10
  BuildObject* b = Part(BuildObjectType::rectangle, {1, 0}, false);  // z 0
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1.5f, 0});
  Joint* j = JointOf(bolt);
  ASSERT_EQ(j->connectedFrom.get(), BodyOf(a));

  enum class Step { Nothing, BInFront, BAway, AOutside };
  // The steps build on each other: every one starts from the positions and the pair the step
  // before left, so their order cannot be changed.
  const struct {
    const char* name;
    Step step;
    SceneObject* from;
    SceneObject* to;
  } steps[] = {
      {"nothing changed", Step::Nothing, BodyOf(a), BodyOf(b)},
      // The query would now list b first; the remembered pair keeps its roles.
      {"b brought in front of a", Step::BInFront, BodyOf(a), BodyOf(b)},
      {"b moved away: the panel takes its place", Step::BAway, BodyOf(a), Panel()},
      // a carries the bolt off the panel: one body under it.
      {"a moved off the panel", Step::AOutside, nullptr, nullptr},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    // z -15 is in front of a's -10, so a choice made by depth alone would swap the two roles.
    if (s.step == Step::BInFront) b->transform()->SetPosition({1, 0, -15});
    if (s.step == Step::BAway) b->transform()->SetPosition({12, 0, -15});
    // The bolt is a child of a's body at this point, so moving a takes it along: 1.5 from the
    // centre, it ends at 70 + 1.5 = 71.5.
    if (s.step == Step::AOutside) a->transform()->SetPosition({70, 0, -10});
    j->UpdateConnection();
    EXPECT_EQ(j->connectedFrom.get(), s.from);
    EXPECT_EQ(j->connectedTo.get(), s.to);
    EXPECT_EQ(j->state->IsError(), s.from == nullptr);
    EXPECT_FALSE(j->connectedFromPrev) << "the pair is remembered only while re-evaluating";
    // Each re-evaluation has to remove the previous hinge before making another, or they would
    // pile up on a's body.
    EXPECT_EQ(BodyOf(a)->GetComponents<HingeJoint2D>().size(), s.from ? 1u : 0u) << "one joint at a time";
  }
  EXPECT_FALSE(Lists(BodyOf(b), bolt));
  EXPECT_FALSE(Lists(Panel(), bolt));
  EXPECT_EQ(bolt->transform()->parent(), nullptr) << "a connector in error hangs on nothing";
  EXPECT_NEAR(bolt->transform()->position().x, 71.5f, 1e-4f) << "where a took it";
}

TEST_F(ConnectorJointTest, ADraggedBoltLetsGoAtOnceHighlightsWhatLiesUnderItAndJoinsWhereItIsDropped) {
  BuildObject* a = Part(BuildObjectType::rectangle, {0, 0}, true);
  BuildObject* b = Part(BuildObjectType::rectangle, {1, 0}, false);
  BuildObject* c = Part(BuildObjectType::circle, {10, 0}, true);
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1.5f, 0});
  Joint* j = JointOf(bolt);
  ASSERT_TRUE(Lists(BodyOf(b), bolt));

  // The checks that follow run before any frame passes, so letting go has to happen inside the
  // message itself, not in a later update.
  bolt->gameObject()->SendMessage("MoveStart");
  EXPECT_FALSE(Lists(BodyOf(b), bolt)) << "the old body forgets it when the drag starts";
  EXPECT_FALSE(j->IsConnected());
  EXPECT_EQ(BodyOf(a)->GetComponent<HingeJoint2D>(), nullptr);
  EXPECT_EQ(bolt->transform()->parent(), nullptr);
  // The highlights are refreshed by a frame during the drag, hence one frame after every move.
  // hgFrom and hgTo follow the same front-to-back order as the join.
  Frames(1);
  EXPECT_EQ(j->hgFrom.get(), BodyOf(a)->GetComponent<Highlight>());
  EXPECT_EQ(j->hgTo.get(), BodyOf(b)->GetComponent<Highlight>());

  // Over the wheel's rim and the panel.
  bolt->transform()->SetPosition({11, 0.5f, 0});
  Frames(1);
  EXPECT_EQ(j->hgFrom.get(), BodyOf(c)->GetComponent<Highlight>());
  EXPECT_EQ(j->hgTo.get(), Panel()->GetComponent<Highlight>());
  // Over nothing joinable but the panel.
  bolt->transform()->SetPosition({0, 15, 0});
  Frames(1);
  // One body makes no pair, so the panel is not highlighted alone, although it was as the wheel's
  // partner.
  EXPECT_FALSE(j->hgFrom);
  EXPECT_FALSE(j->hgTo);

  // Back where it was.
  bolt->transform()->SetPosition({1.5f, 0, 0});
  Frames(1);
  bolt->gameObject()->SendMessage("MoveStop");
  EXPECT_FALSE(j->scanEnable);
  EXPECT_FALSE(j->hgFrom);
  EXPECT_EQ(j->connectedFrom.get(), BodyOf(a));
  EXPECT_EQ(j->connectedTo.get(), BodyOf(b));
  EXPECT_TRUE(Lists(BodyOf(b), bolt));
}

TEST_F(ConnectorJointTest, ARecordNamesItsBodiesByNumberAndZeroIsThePanel) {
  BuildObject* blocks[3];
  for (int i = 0; i < 3; ++i) {
    blocks[i] = Part(BuildObjectType::rectangle, {-20 + 10.0f * i, 0});
    // Numbers start at 1 because 0 is taken by the panel; number n is therefore blocks[n - 1].
    blocks[i]->indx = i + 1;
  }
  // Not numbered yet: 0 still stands for the panel, not for this block.
  Part(BuildObjectType::rectangle, {20, 0});
  const struct {
    int from, to;
    SceneObject* expectFrom;
    SceneObject* expectTo;
  } cases[] = {
      {3, 0, BodyOf(blocks[2]), Panel()},
      {2, 3, BodyOf(blocks[1]), BodyOf(blocks[2])},
      {3, 99, BodyOf(blocks[2]), Panel()},  // a number nobody has is the panel too
      {0, 0, nullptr, nullptr},             // unjoined when written: judged by what is under it
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    // Placed without "MoveStop" and far above the blocks at y 0, so a pair can only come from the
    // numbers given to Connect.
    BuildObject* bolt = Place(BuildObjectType::bolt, {0, 18});
    Joint* j = JointOf(bolt);
    j->Connect(c.from, c.to);
    EXPECT_EQ(j->connectedFrom.get(), c.expectFrom);
    EXPECT_EQ(j->connectedTo.get(), c.expectTo);
    // Nothing lies under the bolt here: a record that names no two bodies stays in error.
    EXPECT_EQ(j->state->IsError(), c.expectTo == nullptr);
    // Lists reads the body it is given, so the case that expects none must skip it.
    if (c.expectTo) {
      EXPECT_TRUE(Lists(c.expectTo, bolt));
    }
  }
}

TEST_F(ConnectorJointTest, ATrashedConnectorLetsGoOfItsBodies) {
  BuildObject* a = Part(BuildObjectType::rectangle, {0, 0}, true);
  BuildObject* b = Part(BuildObjectType::rectangle, {1, 0}, false);
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1.5f, 0});
  ASSERT_TRUE(JointOf(bolt)->IsConnected());
  ObjectBuilder::Destroy(bolt);
  // Checked with no frame in between: both bodies are released during Destroy. The frames at the
  // end then run the scene without the connector.
  EXPECT_EQ(BodyOf(a)->GetComponent<HingeJoint2D>(), nullptr);
  EXPECT_TRUE(BodyOf(b)->GetComponent<HingeManager>()->ExtConnections.empty());
  Frames(2);
}

TEST_F(ConnectorJointTest, ARunningMachineKeepsItsJointsAndItsConnectorsTouchNothing) {
  BuildObject* wheel = Part(BuildObjectType::circle, {0, 2});
  BuildObject* motor = Drop(BuildObjectType::motor, {0, 2});
  Joint* j = JointOf(motor);
  ASSERT_TRUE(j->IsConnected());
  // Fetched in build mode and kept, so that the same collider is looked at before, during and
  // after the run.
  auto* handle = motor->GetComponentInChildren<Collider2D>();
  ASSERT_NE(handle, nullptr);
  Frames(1);
  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  EXPECT_FALSE(handle->enabled()) << "a running machine carries no touch handles";
  // A plain pointer kept for its address: had the joint been made anew, j->hinge would no longer
  // compare equal to it.
  HingeJoint2D* hinge = j->hinge.get();
  ASSERT_NE(hinge, nullptr);
  hinge->SetMotor(90, Joint::kMotorTorqueLimit);
  Frames(10);
  // A touch on the background resets every object; the machine goes on as it was.
  Tap(Px({-12, 8}));
  EXPECT_EQ(j->hinge.get(), hinge) << "the same physics joint";
  // A newly made motor hinge starts at speed 0, so 90 here also shows that the tap did not rebuild
  // it.
  EXPECT_FLOAT_EQ(j->hinge->motor().motorSpeed, 90) << "and the motor keeps its speed";
  // The size alone is compared, as the sign depends on which body carries the hinge; 30 leaves a
  // wide margin below the 90 asked for.
  EXPECT_GT(std::fabs(BodyOf(wheel)->GetComponent<Rigidbody2D>()->angularVelocity()), 30) << "the wheel turns";

  // The same button ends the run, and the touch handles have to come back with build mode.
  PressPlayButton();
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_TRUE(handle->enabled());
  EXPECT_TRUE(j->IsConnected());
}

}  // namespace
}  // namespace cw
