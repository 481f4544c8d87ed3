// Hinges with motors, fixed joints, anchors and the life of joints whose ends go away.
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

using JointTest = PhysicsTest;

// The sign of the speed gives the direction of turning, and the tolerances below scale with its
// absolute value.
struct MotorCase {
  const char* name;
  bool connectToBase;  // else hinged to the world
  float speed;         // degrees per second
};

TEST_F(JointTest, HingeWithMotorTurnsItsWheelAtTheSetSpeed) {
  const MotorCase cases[] = {
      {"on the world, forwards", false, 90},
      {"on the world, backwards", false, -200},
      {"on a static base", true, 90},
      {"on a static base, fast", true, 360},
  };
  for (const MotorCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    // The base is made in every case but only connected in some. Its top is at y = 1 and the
    // wheel's lowest point at 2.5, so they do not touch and friction cannot slow the wheel.
    SceneObject* base = Box("Base", {0, 0}, {2, 2}, &kStatic, 0, 12);
    SceneObject* wheel = Circle("Wheel", {0, 3}, 0.5f, &kDynamic, 12);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    // Without a connected body the hinge holds the wheel to a fixed point of the world.
    if (c.connectToBase) hinge->SetConnectedBody(base->GetComponent<Rigidbody2D>());
    hinge->SetUseMotor(true);
    hinge->SetMotor(c.speed, 1000);
    Frames(60);
    auto* rb = wheel->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->angularVelocity(), c.speed, std::fabs(c.speed) * 0.01f);
    EXPECT_NEAR(hinge->jointSpeed(), c.speed, std::fabs(c.speed) * 0.01f);
    // One second at that speed (the motor reaches it within the first step).
    EXPECT_NEAR(hinge->jointAngle(), c.speed, std::fabs(c.speed) * 0.03f);
    EXPECT_NEAR(rb->position().y, 3.0f, 0.01f) << "held at the hinge against gravity";
    // The transform's angle wraps at 360 while the joint's angle does not. A speed of -200 is
    // expected at 160 after one second, and 360 at 0. The difference is taken the short way round,
    // so 359 against 0 counts as 1 degree.
    EXPECT_NEAR(Mathf::DeltaAngle(wheel->transform()->eulerZ(), Mathf::Repeat360(c.speed)), 0.0f,
                std::fabs(c.speed) * 0.03f);
    TearDown();
  }
}

TEST_F(JointTest, MotorSpeedAndSwitchCanChangeWhileRunning) {
  SceneObject* wheel = Circle("Wheel", {0, 3}, 0.5f, &kDynamic);
  auto* hinge = wheel->AddComponent<HingeJoint2D>();
  hinge->SetUseMotor(true);
  // This is a copy, so a change to it only counts once it is handed back through SetMotor.
  JointMotor2D m = hinge->motor();
  m.maxMotorTorque = 200;
  hinge->SetMotor(m);
  Frames(30);
  EXPECT_NEAR(hinge->jointSpeed(), 0.0f, 0.01f) << "speed 0 until set";
  // Reading the motor first and changing one field keeps the torque of 200, which is checked
  // below.
  m = hinge->motor();
  m.motorSpeed = 25;
  hinge->SetMotor(m);
  Frames(30);
  EXPECT_NEAR(hinge->jointSpeed(), 25.0f, 0.3f);
  EXPECT_EQ(hinge->motor().maxMotorTorque, 200.0f);
  hinge->SetUseMotor(false);
  // The drag is what slows the wheel down: with the motor off, a free hinge would let it go on
  // turning at 25.
  wheel->GetComponent<Rigidbody2D>()->SetAngularDrag(5);
  Frames(120);
  EXPECT_LT(std::fabs(hinge->jointSpeed()), 5.0f) << "without the motor it runs down";
}

TEST_F(JointTest, AnchorIsInTheObjectsLocalSpaceAndTheConnectedAnchorLiesUnderIt) {
  SceneObject* plank = Box("Plank", {0, 5}, {4, 1}, &kStatic);
  SceneObject* block = Box("Block", {3, 5}, {1, 1}, &kDynamic);
  block->transform()->SetLocalScale(Vector3{2, 1, 1});
  auto* hinge = block->AddComponent<HingeJoint2D>();
  // The plank spans x from -2 to 2, so the hinge sits on its right edge, where the scaled block's
  // left edge also lies: 3 - 1 = 2.
  hinge->SetConnectedBody(plank->GetComponent<Rigidbody2D>());
  hinge->SetAnchor({-0.5f, 0});  // scaled by 2: one unit left of the block's centre
  ASSERT_NE(hinge->joint(), nullptr);
  // Body A is the connected plank and body B the block. Both anchors are in world space and must
  // coincide, or the joint would pull the block as soon as the simulation starts.
  const b2Vec2 a = hinge->joint()->GetAnchorA(), b = hinge->joint()->GetAnchorB();
  EXPECT_NEAR(b.x, 2.0f, 1e-5f);
  EXPECT_NEAR(b.y, 5.0f, 1e-5f);
  EXPECT_NEAR(a.x, b.x, 1e-5f);
  EXPECT_NEAR(a.y, b.y, 1e-5f);
  // The connected anchor is worked out from the block's own: (2, 5) in the world less the plank's
  // position (0, 5) is (2, 0).
  EXPECT_NEAR(hinge->connectedAnchor().x, 2.0f, 1e-5f) << "in the plank's space";
  EXPECT_NEAR(hinge->connectedAnchor().y, 0.0f, 1e-5f);
  EXPECT_EQ(hinge->attachedRigidbody(), block->GetComponent<Rigidbody2D>());
  Frames(120);
  // The body's space carries no scale, so the anchor is at -1 here and not at -0.5. It has to stay
  // at (2, 5) while the block swings.
  EXPECT_NEAR(Vector2::Distance(block->GetComponent<Rigidbody2D>()->GetRelativePoint({-1, 0}), {2, 5}), 0.0f, 0.01f);
  EXPECT_LT(block->transform()->position().y, 4.5f) << "hangs down from the hinge";
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogether) {
  Ground();
  SceneObject* a = Box("A", {0, 4}, {1, 1}, &kDynamic);
  SceneObject* b = Box("B", {1.5f, 4.5f}, {1, 2}, &kDynamic);
  auto* weld = b->AddComponent<FixedJoint2D>();
  weld->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  // Only A is set spinning, so the weld has to pass the turn on to B from the first step.
  a->GetComponent<Rigidbody2D>()->SetAngularVelocity(200);
  auto* ra = a->GetComponent<Rigidbody2D>();
  auto* rbB = b->GetComponent<Rigidbody2D>();
  float worstGap = 0, worstTurn = 0;
  for (int i = 0; i < 180; ++i) {
    Frames(1);
    const Vector2 d = rbB->position() - ra->position();
    // Turns the world offset back by A's rotation. In A's frame B should stay at its starting
    // offset, (1.5, 4.5) - (0, 4) = (1.5, 0.5), however the pair tumbles.
    const Vector2 local = Vector2{d.x * std::cos(-ra->rotation() * kDeg2Rad) - d.y * std::sin(-ra->rotation() * kDeg2Rad),
                                  d.x * std::sin(-ra->rotation() * kDeg2Rad) + d.y * std::cos(-ra->rotation() * kDeg2Rad)};
    // Keeps the worst value of all 180 frames, so a short gap at the moment of landing counts even
    // if it closes again.
    worstGap = std::max(worstGap, Vector2::Distance(local, {1.5f, 0.5f}));
    worstTurn = std::max(worstTurn, std::fabs(Mathf::DeltaAngle(ra->rotation(), rbB->rotation())));
  }
  EXPECT_LT(worstGap, 0.02f) << "B stays where it was in A's frame while they tumble";
  EXPECT_LT(worstTurn, 1.0f);
  EXPECT_LT(a->transform()->position().y, 3.0f) << "they fell together";
}

TEST_F(JointTest, FixedJointToTheWorldHoldsACantilever) {
  SceneObject* beam = Box("Beam", {2, 5}, {4, 0.3f}, &kDynamic);
  beam->GetComponent<Rigidbody2D>()->SetMass(2);
  // The anchor is the beam's left end, at x = 0. The weight pulls 2 m away from it, a torque of
  // about 2 * 9.81 * 2 = 39 Nm, so the joint must hold the angle as well as the point.
  beam->AddComponent<FixedJoint2D>()->SetAnchor({-2, 0});
  Frames(120);
  EXPECT_NEAR(beam->transform()->position().y, 5.0f, 0.02f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, beam->transform()->eulerZ()), 0.0f, 1.0f);
}

struct EndCase {
  const char* name;
  bool destroyConnected;  // else the joint's own body object
  bool immediate;
};

TEST_F(JointTest, WhenEitherEndIsDestroyedTheJointGoesAwaySafely) {
  const EndCase cases[] = {
      {"connected end, at once", true, true},
      {"connected end, at the end of the frame", true, false},
      {"own end, at once", false, true},
      {"own end, at the end of the frame", false, false},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SceneObject* a = Box("A", {0, 5}, {1, 1}, &kStatic);
    SceneObject* b = Box("B", {1, 5}, {1, 1}, &kDynamic);
    auto* hinge = b->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(a->GetComponent<Rigidbody2D>());
    hinge->SetUseMotor(true);
    Frames(2);
    // Without a working joint to begin with, finding none after the destruction would prove
    // nothing.
    ASSERT_NE(hinge->joint(), nullptr);
    // The raw pointer cannot tell whether the component still exists. The Ref turns empty when it
    // is destroyed, so it decides which checks are possible.
    Ref<HingeJoint2D> ref(hinge);
    SceneObject* victim = c.destroyConnected ? a : b;
    if (c.immediate)
      scene().DestroyImmediate(victim);
    else
      scene().Destroy(victim);
    // Leaves time for a destruction at the end of the frame, and for a fall of about 1.2 m in half
    // a second, which takes a freed B from 5 to below 4.
    Frames(30);
    if (c.destroyConnected) {
      // Losing the connected end removes only the Box2D joint. The component stays on B, reads an
      // angle of 0 and still accepts settings.
      ASSERT_TRUE(ref);
      EXPECT_EQ(hinge->joint(), nullptr);
      EXPECT_EQ(hinge->jointAngle(), 0.0f);
      hinge->SetMotor(10, 10);  // still safe to talk to
      EXPECT_LT(b->transform()->position().y, 4.0f) << "B falls free";
    } else {
      // The joint component belongs to B and goes with it, so the raw pointer must not be used in
      // this branch.
      EXPECT_FALSE(ref);
    }
    TearDown();
  }
}

TEST_F(JointTest, DestroyingTheJointComponentFreesTheBodies) {
  SceneObject* b = Box("B", {1, 5}, {1, 1}, &kDynamic);
  auto* hinge = b->AddComponent<HingeJoint2D>();
  Frames(30);
  EXPECT_NEAR(b->transform()->position().y, 5.0f, 0.01f);
  scene().DestroyImmediate(hinge);
  // Checked before another step runs: the joint has to leave the body as soon as the component is
  // destroyed.
  EXPECT_EQ(b->GetComponent<Rigidbody2D>()->body()->GetJointList(), nullptr);
  Frames(30);
  EXPECT_LT(b->transform()->position().y, 4.0f);
}

TEST_F(JointTest, JointAddedInTheSameBuildAsItsBodiesIsMadeOnceTheyExist) {
  SceneObject* a = Object("A", {0, 5});
  SceneObject* b = Object("B", {1, 5});
  {
    // The inner braces close the build scope before the checks. Only then do all parts exist
    // together, so the joint must be made by that time, without a frame having to run.
    BuildScope build(&scene());
    auto* hinge = b->AddComponent<HingeJoint2D>();  // before its body, as a template may list it
    b->AddComponent<Rigidbody2D>();
    b->AddComponent<BoxCollider2D>();
    a->AddComponent<Rigidbody2D>()->SetBodyType(kStatic);
    hinge->SetConnectedBody(a->GetComponent<Rigidbody2D>());
  }
  auto* hinge = b->GetComponent<HingeJoint2D>();
  ASSERT_NE(hinge->joint(), nullptr);
  // The connected body is A and the joint's own body is B, whatever order the components were
  // added in.
  EXPECT_EQ(hinge->joint()->GetBodyA(), a->GetComponent<Rigidbody2D>()->body());
  EXPECT_EQ(hinge->joint()->GetBodyB(), b->GetComponent<Rigidbody2D>()->body());
}

}  // namespace
}  // namespace cw::test
