// Machines in simulation hold together: wheels stay on their axles, motors at full speed under
// load do not tear the machine apart, riveted parts stay rigid.
#include <algorithm>
#include <cmath>

#include "MechanismsFixture.h"
#include "content/screens/PlayScene.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"

namespace cw {
namespace {

class MachineStabilityTest : public MechanismsFixture {
 protected:
  static float GroundY() { return PlayScene::kGroundTop; }

  struct Car {
    BuildObject* block;
    BuildObject* wheels[2];
    BuildObject* motors[2];
  };
  /// A block on the front layer with two wheels behind it, a motor on each axle.
  Car MakeCar(float x) {
    Car c{};
    const float axleY = GroundY() + 1.6f + 0.02f;
    for (int i = 0; i < 2; ++i) c.wheels[i] = Part(BuildObjectType::circle, {x + (i ? 1.5f : -1.5f), axleY}, false);
    c.block = Part(BuildObjectType::rectangle, {x, axleY + 0.5f}, true);
    for (int i = 0; i < 2; ++i) c.motors[i] = Drop(BuildObjectType::motor, {x + (i ? 1.5f : -1.5f), axleY});
    Frames(1);
    return c;
  }
  void Couple(BuildObject* motor) { motor->GetComponent<MotorLinks>()->OnValueChange(true); }
};

TEST_F(MachineStabilityTest, AMotorCarAtFullSpeedIntoAWallKeepsItsWheelsOnTheirAxles) {
  Car car = MakeCar(0);
  // A wall to drive into.
  BuildObject* wall = Place(BuildObjectType::sRectangle, {14, GroundY() + 2});
  wall->transform()->SetRotation(90);
  for (BuildObject* m : car.motors) {
    ASSERT_TRUE(JointOf(m)->IsConnected());
    ASSERT_EQ(JointOf(m)->connectedFrom.get(), BodyOf(car.block));
    Couple(m);
  }
  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  MotorRotate::instance()->SendValue(1);
  float worstGap = 0, worstSpeed = 0;
  FramesUndrawn(600, [&] {
    for (BuildObject* m : car.motors) worstGap = std::max(worstGap, Gap(JointOf(m)));
    worstSpeed = std::max(worstSpeed, BodyOf(car.block)->GetComponent<Rigidbody2D>()->velocity().magnitude());
  });
  const Vector3 p = BodyOf(car.block)->transform()->position();
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_GT(p.x, 8) << "it drove up to the wall";
  EXPECT_LT(p.x, 14);
  EXPECT_LT(worstSpeed, 15) << "nothing flew off";
}

TEST_F(MachineStabilityTest, ARivetedBeamSixBlocksLongHoldsStill) {
  // Six blocks in a row on alternating layers, each riveted to the next over their overlap, the
  // first riveted to the panel: a cantilever 21 long. With Box2D's usual iterations its tip
  // bounces by a quarter of a block.
  constexpr int n = 6;
  BuildObject* blocks[n];
  for (int i = 0; i < n; ++i) blocks[i] = Part(BuildObjectType::rectangle, {-16 + 3.5f * float(i), 4}, i % 2 == 0);
  Drop(BuildObjectType::rivet, {-16, 4});
  for (int i = 0; i + 1 < n; ++i) {
    BuildObject* r = Drop(BuildObjectType::rivet, {-16 + 3.5f * float(i) + 1.75f, 4});
    ASSERT_TRUE(JointOf(r)->fixedJoint);
  }
  PressPlayButton();
  float lo = 1e9f, hi = -1e9f, worstAngle = 0;
  int frame = 0;
  FramesUndrawn(360, [&] {
    if (frame++ < 120) return;  // settled after 2 s
    const Transform* tip = BodyOf(blocks[n - 1])->transform();
    lo = std::min(lo, tip->position().y);
    hi = std::max(hi, tip->position().y);
    worstAngle = std::max(worstAngle, std::fabs(Mathf::DeltaAngle(0, tip->eulerZ())));
  });
  EXPECT_GT(lo, 3.8f) << "the tip sags less than a tenth of a block";
  EXPECT_LT(hi - lo, 0.06f) << "and does not bounce";
  EXPECT_LT(worstAngle, 1);
}

TEST_F(MachineStabilityTest, ARivetedTowerStandsOnTheGround) {
  constexpr int n = 6;
  BuildObject* blocks[n];
  const float base = GroundY() + 1.01f;
  for (int i = 0; i < n; ++i) blocks[i] = Part(BuildObjectType::rectangle, {0, base + 1.8f * float(i)}, i % 2 == 0);
  for (int i = 0; i + 1 < n; ++i)
    for (float x : {-1.5f, 1.5f}) Drop(BuildObjectType::rivet, {x, base + 0.9f + 1.8f * float(i)});
  PressPlayButton();
  FramesUndrawn(300);
  const Transform* top = BodyOf(blocks[n - 1])->transform();
  EXPECT_NEAR(top->position().x, 0, 0.02f);
  EXPECT_NEAR(top->position().y, base + 1.8f * (n - 1), 0.05f);
  EXPECT_NEAR(Mathf::DeltaAngle(0, top->eulerZ()), 0, 0.5f);
}

}  // namespace
}  // namespace cw
