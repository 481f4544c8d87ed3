// Bodies and transforms: falling and resting, following and driving transforms, types, mass, activity.
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

using RigidbodyTest = PhysicsTest;

// The box has 4 units to fall, which takes about 0.9 s, so it has landed by the end of the first
// 60 frames. The other 180 give it time to settle and go to sleep.
TEST_F(RigidbodyTest, BoxDroppedOnStaticGroundComesToRest) {
  Ground();
  SceneObject* box = Box("Box", {0, 5}, {1, 1}, &kDynamic);
  auto* rb = box->GetComponent<Rigidbody2D>();
  Frames(60);
  EXPECT_LT(box->transform()->position().y, 4.0f) << "it falls";
  Frames(180);
  // Ground top at 0.5, box half height 0.5; Box2D keeps a skin of about a centimetre.
  EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(box->transform()->position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(box->transform()->eulerZ(), 0.0f, 0.1f);
  EXPECT_LT(rb->velocity().magnitude(), 1e-3f);
  EXPECT_TRUE(rb->IsSleeping()) << "a box at rest goes to sleep";
  // Compared exactly, since the transform has to carry the very position of the body and not a
  // recomputed one.
  EXPECT_EQ(rb->position(), Vector2(box->transform()->position()));
}

TEST_F(RigidbodyTest, FallsWithGravityAndGravityScale) {
  SceneObject* a = Box("A", {0, 100}, {1, 1}, &kDynamic);
  SceneObject* b = Box("B", {5, 100}, {1, 1}, &kDynamic);
  b->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  // Drag would slow the fall. Without it, 60 steps each add 9.81 / 60 to the speed, so the
  // tolerance can be tight.
  a->GetComponent<Rigidbody2D>()->SetDrag(0);
  Frames(60);
  // One second of free fall: v = g t.
  EXPECT_NEAR(a->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.01f);
  EXPECT_NEAR(b->transform()->position().y, 100.0f, 1e-4f);
}

TEST_F(RigidbodyTest, DynamicChildOfAParentDrivesItsOwnTransformOnly) {
  Ground();
  SceneObject* root = Object("Root", {3, 2}, 90);
  SceneObject* body = Object("Body", {0, 0}, 0, 0, root->transform());
  // Object places things at z 0, so the depth is set here. Physics works in x and y and has to
  // leave the -2 as it is.
  body->transform()->SetPosition(Vector3{3, 4, -2});
  {
    BuildScope build(&scene());
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<BoxCollider2D>();
  }
  Frames(180);
  EXPECT_EQ(root->transform()->position(), (Vector3{3, 2, 0})) << "the parent stays";
  auto* rb = body->GetComponent<Rigidbody2D>();
  const Vector3 p = body->transform()->position();
  EXPECT_NEAR(p.x, rb->position().x, 1e-4f);
  EXPECT_NEAR(p.y, rb->position().y, 1e-4f);
  EXPECT_NEAR(p.y, 1.0f, 0.03f) << "resting on the ground";
  EXPECT_NEAR(p.z, -2.0f, 1e-4f) << "depth kept";
  // DeltaAngle compares around the circle, so 359.99 and -0.01 degrees count as equal.
  EXPECT_NEAR(Mathf::DeltaAngle(body->transform()->eulerZ(), rb->rotation()), 0.0f, 0.01f);
}

TEST_F(RigidbodyTest, NestedDynamicBodiesEachKeepTheirOwnPlacement) {
  Ground();
  SceneObject* parent = Box("Parent", {0, 3}, {1, 1}, &kDynamic);
  parent->GetComponent<Rigidbody2D>()->SetAngularVelocity(180);  // turns as it falls
  // The wide offset makes an inherited turn easy to see: a single degree about the parent would
  // shift the child by about 0.07 in height, more than the 0.03 allowed below.
  SceneObject* child = Object("Child", {4, 3}, 0, 0, parent->transform());
  {
    BuildScope build(&scene());
    child->AddComponent<Rigidbody2D>();
    child->AddComponent<BoxCollider2D>();
  }
  Frames(240);
  // Had the child been written before its parent, it would have been carried round with it.
  EXPECT_NEAR(child->transform()->position().x, 4.0f, 0.01f);
  EXPECT_NEAR(child->transform()->position().y, 1.0f, 0.03f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, child->transform()->eulerZ()), 0.0f, 0.5f);
  EXPECT_NEAR(parent->transform()->position().y, 1.0f, 0.03f);
  EXPECT_EQ(Vector2(child->transform()->position()), child->GetComponent<Rigidbody2D>()->position());
}

// The ancestors combine an offset, two turns and a scale, so writing the body's world position
// back needs the full inverse of the parent chain. The scale is equal in x and y, which keeps the
// circle round.
TEST_F(RigidbodyTest, BodyDeepInAHierarchyDrivesItsTransform) {
  Ground();
  SceneObject* group = Object("Group", {1, 2}, 30);
  group->transform()->SetLocalScale(Vector3{2, 2, 1});
  SceneObject* root = Object("Root", {2, 4}, -75, 0, group->transform());
  SceneObject* body = Object("Body", {3, 5}, 10, 0, root->transform());
  {
    BuildScope build(&scene());
    body->AddComponent<Rigidbody2D>();
    body->AddComponent<CircleCollider2D>()->SetRadius(0.25f);  // radius 0.5 at the world scale of 2
  }
  auto* rb = body->GetComponent<Rigidbody2D>();
  // Checked after every frame, not just at the end, because a resting body could hide an error
  // made while falling. The assertion stops at the first bad frame and names it.
  for (int i = 0; i < 240; ++i) {
    Frames(1);
    const Vector3 p = body->transform()->position();
    ASSERT_NEAR(p.x, rb->position().x, 1e-3f) << "frame " << i;
    ASSERT_NEAR(p.y, rb->position().y, 1e-3f) << "frame " << i;
  }
  // The ground's top at 0.5 plus the world radius of 0.5.
  EXPECT_NEAR(body->transform()->position().y, 1.0f, 0.02f);
  EXPECT_EQ(group->transform()->position(), (Vector3{1, 2, 0}));
}

TEST_F(RigidbodyTest, DynamicBodyMovedByCodeIsTeleported) {
  Ground();
  SceneObject* box = Box("Box", {0, 1}, {1, 1}, &kDynamic);
  Frames(120);
  auto* rb = box->GetComponent<Rigidbody2D>();
  // The body must be asleep here, or the later check that the move wakes it would prove nothing.
  ASSERT_TRUE(rb->IsSleeping());
  // The player drags the part away, as build mode does.
  box->transform()->SetPosition(Vector3{6, 5, 0});
  box->transform()->SetRotation(30);
  Frames(1);
  EXPECT_NEAR(rb->position().x, 6.0f, 1e-3f);
  // Looser than x because the frame also runs a step of gravity: 9.81 / 3600 is a drop of about
  // 0.003.
  EXPECT_NEAR(rb->position().y, 5.0f, 0.01f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 0.01f);
  EXPECT_TRUE(rb->IsAwake());
  Frames(30);
  EXPECT_LT(box->transform()->position().y, 4.5f) << "and falls from there";
}

// Box2D does not wake a sleeping body when the static body under it is moved by setting its
// transform. The box would then hang in the air, so the engine has to wake it when the shelf goes.
TEST_F(RigidbodyTest, StaticBodyFollowsItsTransformAndWakesWhatRestsOnIt) {
  SceneObject* shelf = Box("Shelf", {0, 0}, {4, 1}, &kStatic);
  SceneObject* box = Box("Box", {0, 1}, {1, 1}, &kDynamic);
  Frames(120);
  ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping());
  shelf->transform()->SetPosition(Vector3{20, 0, 0});
  Frames(1);
  EXPECT_NEAR(shelf->GetComponent<Rigidbody2D>()->position().x, 20.0f, 1e-5f);
  Frames(60);
  EXPECT_LT(box->transform()->position().y, -1.0f) << "the box falls once the shelf is gone";
}

TEST_F(RigidbodyTest, KinematicBodyMovesWithItsVelocityOrFollowsItsTransform) {
  SceneObject* k = Box("K", {0, 0}, {1, 1}, &kKinematic);
  auto* rb = k->GetComponent<Rigidbody2D>();
  // 2 units a second over 60 frames, one second in all, gives the expected x of 2.
  rb->SetVelocity({2, 0});
  Frames(60);
  EXPECT_NEAR(k->transform()->position().x, 2.0f, 1e-3f);
  EXPECT_NEAR(k->transform()->position().y, 0.0f, 1e-5f) << "no gravity";
  // Stopped first, so that the next position comes from the transform alone; the old velocity
  // would add 2 / 60, about 0.033, in the next step.
  rb->SetVelocity({0, 0});
  k->transform()->SetPosition(Vector3{-3, 1, 0});
  Frames(1);
  EXPECT_NEAR(rb->position().x, -3.0f, 1e-5f);
}

// Box2D derives mass from density and area, so the set mass has to be put back whenever that is
// worked out again. The inertia still follows the shape: 0.8 * (16 + 4) / 12 is about 1.333.
TEST_F(RigidbodyTest, MassIsWhatIsSetWhateverTheShape) {
  SceneObject* big = Box("Big", {0, 0}, {4, 2}, &kDynamic);
  auto* rb = big->GetComponent<Rigidbody2D>();
  Frames(1);
  EXPECT_NEAR(rb->body()->GetMass(), 1.0f, 1e-6f) << "default mass";
  rb->SetMass(0.8f);
  EXPECT_NEAR(rb->body()->GetMass(), 0.8f, 1e-6f);
  // Inertia of a 4 x 2 box of that mass about its centre.
  EXPECT_NEAR(rb->inertia(), 0.8f * (16 + 4) / 12.0f, 1e-4f);
  big->GetComponent<BoxCollider2D>()->SetSize({5, 2.5f});
  Frames(1);
  EXPECT_NEAR(rb->body()->GetMass(), 0.8f, 1e-6f) << "a resize keeps the mass";
  // A static body has mass 0 in Box2D, and turning it dynamic computes the mass from its fixtures
  // again, so the set value has to survive both switches.
  rb->SetBodyType(kStatic);
  rb->SetBodyType(kDynamic);
  EXPECT_NEAR(rb->body()->GetMass(), 0.8f, 1e-6f) << "a type switch keeps the mass";
}

TEST_F(RigidbodyTest, AForceAtAPointPushesAndTurns) {
  // Set in the test itself, as SetUp has just reset it. Gravity would add to the vertical speed
  // that is measured.
  Physics2D::gravity = {0, 0};
  SceneObject* box = Box("Box", {0, 0}, {2, 2}, &kDynamic);
  auto* rb = box->GetComponent<Rigidbody2D>();
  rb->SetAngularDrag(0);
  Frames(1);
  rb->AddForceAtPosition({0, 60}, {1, 0});  // for one step: an impulse of 1 N·s at the right edge
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, 1.0f, 1e-3f);
  EXPECT_GT(rb->angularVelocity(), 0.0f) << "pushed up on the right: turns anticlockwise";
  // The opposite force brings the speed from 1 back to 0, which also shows that the first force
  // lasted one step: had it gone on, the two would cancel and the speed would stay at 1.
  rb->AddForce({0, -60});
  Frames(1);
  EXPECT_NEAR(rb->velocity().y, 0.0f, 1e-3f);
}

TEST_F(RigidbodyTest, FrozenAxesKeepTheirValue) {
  // The sideways part gives the frozen x axis something to resist; with plain downward gravity x
  // would stay put even without the constraint.
  Physics2D::gravity = {3, -9.81f};
  SceneObject* a = Box("A", {0, 10}, {1, 1}, &kDynamic);
  SceneObject* b = Box("B", {5, 10}, {1, 1}, &kDynamic);
  a->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezePositionX);
  b->GetComponent<Rigidbody2D>()->SetConstraints(RigidbodyConstraints2D::FreezeAll);
  // Tests the rotation part of FreezeAll, since gravity alone would not turn the box.
  b->GetComponent<Rigidbody2D>()->AddTorque(50);
  Frames(30);
  EXPECT_NEAR(a->transform()->position().x, 0.0f, 1e-5f);
  EXPECT_LT(a->transform()->position().y, 9.0f);
  EXPECT_EQ(b->transform()->position(), (Vector3{5, 10, 0}));
  EXPECT_NEAR(b->transform()->eulerZ(), 0.0f, 1e-5f);
}

// The Box2D body is kept while the object is inactive and is merely disabled. Both changes are
// checked straight after SetActive, before another frame runs.
TEST_F(RigidbodyTest, DeactivatingAnObjectDisablesItsBodyAndReactivatingEnablesIt) {
  SceneObject* box = Box("Box", {0, 10}, {1, 1}, &kDynamic);
  auto* rb = box->GetComponent<Rigidbody2D>();
  Frames(1);
  box->SetActive(false);
  ASSERT_NE(rb->body(), nullptr);
  EXPECT_FALSE(rb->body()->IsEnabled());
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 10}).empty()) << "an inactive collider is not found";
  const float y = rb->position().y;
  Frames(30);
  EXPECT_EQ(rb->position().y, y) << "a disabled body does not move";
  box->SetActive(true);
  EXPECT_TRUE(rb->body()->IsEnabled());
  // Asks at the body's current position, because it has already fallen a little from y 10.
  EXPECT_EQ(Names(Physics2D::OverlapPointAll(rb->position())), std::vector<std::string>{"Box"});
  Frames(30);
  EXPECT_LT(rb->position().y, y);
}

TEST_F(RigidbodyTest, SwitchingStaticAndBackKeepsItsJoints) {
  SceneObject* base = Box("Base", {0, 5}, {1, 1}, &kDynamic);
  SceneObject* arm = Box("Arm", {2, 5}, {2, 0.2f}, &kDynamic);
  auto* hinge = arm->AddComponent<HingeJoint2D>();
  hinge->SetConnectedBody(base->GetComponent<Rigidbody2D>());
  // The arm is 2 wide and centred at (2, 5), so this is its left end, at world (1, 5), where the
  // swing is measured later.
  hinge->SetAnchor({-1, 0});
  auto* baseRb = base->GetComponent<Rigidbody2D>();
  auto* armRb = arm->GetComponent<Rigidbody2D>();
  // Build mode: everything static.
  baseRb->SetBodyType(kStatic);
  armRb->SetBodyType(kStatic);
  Frames(1);
  // Kept to compare by address: the type switches below must not destroy and recreate the joint.
  b2Joint* joint = hinge->joint();
  ASSERT_NE(joint, nullptr);
  // Simulation, build mode again, simulation: the base stays put, the arm swings on the hinge.
  armRb->SetBodyType(kDynamic);
  Frames(10);
  armRb->SetBodyType(kStatic);
  baseRb->SetBodyType(kDynamic);
  baseRb->SetBodyType(kStatic);
  armRb->SetBodyType(kDynamic);
  EXPECT_EQ(hinge->joint(), joint) << "the same Box2D joint";
  ASSERT_NE(armRb->body()->GetJointList(), nullptr);
  EXPECT_EQ(armRb->body()->GetJointList()->joint, joint);
  // The arm's centre hangs 1 unit from the hinge at y 5, so the bottom of the swing is near y 4.
  // It may be on its way up again when the loop ends, hence the lowest value is tracked.
  float lowest = arm->transform()->position().y;
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    lowest = std::min(lowest, arm->transform()->position().y);
    EXPECT_NEAR(Vector2::Distance(armRb->GetRelativePoint({-1, 0}), {1, 5}), 0.0f, 0.01f) << "still hinged at the base";
  }
  EXPECT_LT(lowest, 4.2f) << "and swinging down";
}

}  // namespace
}  // namespace cw::test
