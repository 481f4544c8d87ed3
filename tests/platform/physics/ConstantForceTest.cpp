// A constant force pushes every step; its relative part turns with the body.
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

using ConstantForceTest = PhysicsTest;

// With mass 1 and no gravity, one second of force gives a velocity equal to the force: 10 N for 1
// s on 1 kg is 10 m/s.
struct ForceCase {
  float bodyAngle;
  Vector2 relativeForce;
  Vector2 worldForce;
  Vector2 velocityAfterOneSecond;  // mass 1, no gravity
};

TEST_F(ConstantForceTest, RelativeForcePushesAlongTheBodysTurnedXAxis) {
  const ForceCase cases[] = {
      {0, {10, 0}, {0, 0}, {10, 0}},
      {90, {10, 0}, {0, 0}, {0, 10}},  // a jet turned by 90 degrees pushes along world y
      {180, {10, 0}, {0, 0}, {-10, 0}},
      {30, {10, 0}, {0, 0}, {10 * std::cos(30 * kDeg2Rad), 10 * std::sin(30 * kDeg2Rad)}},
      {90, {0, 0}, {0, 5}, {0, 5}},  // a world force ignores the turn
      {90, {10, 0}, {3, 0}, {3, 10}},
  };
  for (const ForceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.bodyAngle << " relative (" << c.relativeForce.x << ", "
                                    << c.relativeForce.y << ")");
    // Each case gets a fresh scene. The test framework makes its own calls around the whole test,
    // so the fixture has to bear SetUp twice in a row at the start and TearDown twice in a row at
    // the end.
    SetUp();
    Physics2D::gravity = {0, 0};
    SceneObject* jet = Box("Jet", {0, 0}, {1, 0.5f}, &kDynamic, c.bodyAngle);
    // Keeps the angle of the case for all 60 frames, so the relative force points the same way
    // throughout.
    jet->GetComponent<Rigidbody2D>()->SetFreezeRotation(true);
    auto* f = jet->AddComponent<ConstantForce2D>();
    f->SetRelativeForce(c.relativeForce);
    f->SetForce(c.worldForce);
    Frames(60);
    const Vector2 v = jet->GetComponent<Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.x, c.velocityAfterOneSecond.x, 1e-3f);
    EXPECT_NEAR(v.y, c.velocityAfterOneSecond.y, 1e-3f);
    TearDown();
  }
}

TEST_F(ConstantForceTest, RelativeForceFollowsTheBodyAsItTurns) {
  Physics2D::gravity = {0, 0};
  SceneObject* jet = Box("Jet", {0, 0}, {1, 0.5f}, &kDynamic);
  auto* rb = jet->GetComponent<Rigidbody2D>();
  rb->SetAngularDrag(0);
  auto* f = jet->AddComponent<ConstantForce2D>();
  f->SetRelativeForce({100, 0});
  Frames(1);
  // Clears the speed gained along x in the first frame, so what is measured below comes only from
  // the step after the turn.
  rb->SetVelocity({0, 0});
  jet->transform()->SetRotation(90);  // the player turned it in build mode
  Frames(1);
  EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
  // One step of 100 N on mass 1 gives about 100 / 60 = 1.67 m/s, well above the limit.
  EXPECT_GT(rb->velocity().y, 1.0f);
}

TEST_F(ConstantForceTest, ZeroForceLetsTheBodySleepAndDisablingStopsIt) {
  Ground();
  SceneObject* jet = Box("Jet", {0, 1}, {1, 1}, &kDynamic);
  auto* f = jet->AddComponent<ConstantForce2D>();
  Frames(120);
  // A zero force must not count as a push, since applying it with a wake-up at each step would
  // keep the body from ever sleeping.
  EXPECT_TRUE(jet->GetComponent<Rigidbody2D>()->IsSleeping());
  // The box is asleep now, so setting a force has to wake it. The net push is about 30 - 9.81 =
  // 20.2 N, which lifts it roughly 2.5 m in half a second.
  f->SetRelativeForce({0, 30});
  Frames(30);
  EXPECT_GT(jet->transform()->position().y, 2.0f) << "30 N up beats 9.81 N of weight";
  f->SetEnabled(false);
  const float vy = jet->GetComponent<Rigidbody2D>()->velocity().y;
  Frames(10);
  // With the force still on, the upward speed would keep growing; a drop shows that only gravity
  // is left.
  EXPECT_LT(jet->GetComponent<Rigidbody2D>()->velocity().y, vy);
}

}  // namespace
}  // namespace cw::test
