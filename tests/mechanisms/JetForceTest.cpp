// Jets on the play screen: thrust along their own x axis and a flame while the machine runs.
#include <cmath>

#include "MechanismsFixture.h"
#include "mechanisms/JetForce.h"
#include "platform/physics/ConstantForce2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Image.h"

namespace cw {
namespace {

// Places jets at several angles, switches between building and running with the play button, and
// compares force, flame and velocity in both modes. The force is set in the jet's own axes, so the
// tests read the same vector at any angle and judge the direction from the velocity gained. A
// frame runs after placing, before force, flame or subscriptions are read.
class JetForceTest : public MechanismsFixture {
 protected:
  static ConstantForce2D* ForceOf(BuildObject* jet) { return jet->GetComponent<JetForce>()->force.get(); }
  static SceneObject* FireOf(BuildObject* jet) { return jet->GetComponent<JetForce>()->jetFire.get(); }
};

TEST_F(JetForceTest, InSimulationAJetPushesAlongItsOwnAxisAndShowsItsFlame) {
  const struct {
    float angle;  // degrees
  } cases[] = {{0}, {90}, {180}, {-45}};
  std::vector<BuildObject*> jets;
  float x = -12;
  for (const auto& c : cases) {
    BuildObject* jet = Part(BuildObjectType::jet, {x, 6});
    jet->transform()->SetRotation(c.angle);
    jets.push_back(jet);
    x += 8;
  }
  Frames(1);
  for (BuildObject* jet : jets) {
    ASSERT_NE(ForceOf(jet), nullptr);
    EXPECT_FALSE(FireOf(jet)->activeSelf()) << "no flame while building";
  }

  PressPlayButton();
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  std::vector<Vector2> v0;
  // The starting velocity is read after the switch, so whatever the jets gained while the button
  // was pressed does not count.
  for (BuildObject* jet : jets) v0.push_back(BodyOf(jet)->GetComponent<Rigidbody2D>()->velocity());
  // Three steps of 1/60 s make 0.05 s, the time for which gravity's share is taken off below.
  const int steps = 3;
  Frames(steps);
  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  EXPECT_TRUE(img.SavePng("jets.png"));
  for (size_t i = 0; i < jets.size(); ++i) {
    SCOPED_TRACE(cases[i].angle);
    EXPECT_EQ(ForceOf(jets[i])->relativeForce(), (Vector2{100, 0}));
    EXPECT_TRUE(FireOf(jets[i])->activeSelf());
    // What the velocity gained beyond gravity points along the jet's x axis.
    const Vector2 dv = BodyOf(jets[i])->GetComponent<Rigidbody2D>()->velocity() - v0[i] -
                       Physics2D::gravity * (float(steps) / 60);
    // The expected direction is the unit vector of the angle: at -45 degrees about (0.71, -0.71),
    // at 90 degrees (0, 1).
    const float a = cases[i].angle * kDeg2Rad;
    EXPECT_GT(dv.magnitude(), 10) << "a strong push";
    EXPECT_NEAR(dv.normalized().x, std::cos(a), 0.01f);
    EXPECT_NEAR(dv.normalized().y, std::sin(a), 0.01f);
  }

  PressPlayButton();
  ASSERT_TRUE(GameController::instance()->isBuildMode);
  for (BuildObject* jet : jets) {
    // Back in build mode the force has to be zeroed, or the next run would start with a push
    // already set.
    EXPECT_EQ(ForceOf(jet)->relativeForce(), (Vector2{0, 0}));
    EXPECT_FALSE(FireOf(jet)->activeSelf());
  }
}

TEST_F(JetForceTest, ATrashedJetNoLongerHearsTheModes) {
  BuildObject* jet = Part(BuildObjectType::jet, {0, 4});
  BuildObject* kept = Part(BuildObjectType::jet, {8, 4});
  Frames(1);
  // Counted once both jets have had a frame, so the difference after the removal belongs to the
  // trashed jet alone.
  const size_t subscribed = EventManager::Count();
  ObjectBuilder::Destroy(jet);
  EXPECT_EQ(EventManager::Count(), subscribed - 2);
  // The mode change goes out with one jet gone; the kept one must still answer it.
  PressPlayButton();
  EXPECT_TRUE(FireOf(kept)->activeSelf());
}

}  // namespace
}  // namespace cw
