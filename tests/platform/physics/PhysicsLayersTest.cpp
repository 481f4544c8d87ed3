// The collision table, and that it is what the simulation obeys, also after a layer change.
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

struct LayerPair {
  int a, b;
  bool collide;
};

TEST(PhysicsLayersTable, PairsCollideAsTheGameNeeds) {
  const LayerPair pairs[] = {
      {0, 0, true},    {0, 9, true},    {9, 9, true},                     // level shapes meet each other
      {0, 10, true},   {9, 10, true},   {0, 11, true},  {9, 11, true},    // and both build layers
      {10, 10, true},  {11, 11, true},                                    // a build layer meets itself
      {10, 11, false},                                                    // the two build layers pass
      {12, 0, false},  {12, 9, false},  {12, 10, false}, {12, 11, false}, {12, 12, false},  // 12 meets nothing
      {5, 10, true},   {5, 11, true},   {5, 0, true},   {5, 12, false},   // other layers act as layer 0
      {31, 11, true},  {2, 9, true},    {-1, 10, true}, {40, 12, false},  // out of range reads as 0
  };
  for (const LayerPair& p : pairs) {
    EXPECT_EQ(PhysicsLayers::Collides(p.a, p.b), p.collide) << p.a << " with " << p.b;
    EXPECT_EQ(PhysicsLayers::Collides(p.b, p.a), p.collide) << p.b << " with " << p.a;
  }
}

TEST(PhysicsLayersTable, IsSymmetricAndMasksAgree) {
  for (int a = 0; a < PhysicsLayers::Count; ++a)
    for (int b = 0; b < PhysicsLayers::Count; ++b) {
      EXPECT_EQ(PhysicsLayers::Collides(a, b), PhysicsLayers::Collides(b, a)) << a << ", " << b;
      EXPECT_EQ(PhysicsLayers::Collides(a, b), ((PhysicsLayers::CollisionMask(a) >> b) & 1u) != 0) << a << ", " << b;
    }
}

using PhysicsLayersTest = PhysicsTest;

struct FallCase {
  int groundLayer, boxLayer;
  bool rests;
};

TEST_F(PhysicsLayersTest, TheSimulationFollowsTheTable) {
  const FallCase cases[] = {
      {0, 10, true}, {9, 11, true}, {10, 10, true}, {11, 10, false}, {10, 11, false}, {0, 12, false}, {12, 0, false},
  };
  for (const FallCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "box on " << c.boxLayer << ", ground on " << c.groundLayer);
    SetUp();
    Ground({0, 0}, {10, 1}, c.groundLayer);
    SceneObject* box = Box("Box", {0, 2}, {1, 1}, &kDynamic, 0, c.boxLayer);
    Frames(90);
    if (c.rests)
      EXPECT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
    else
      EXPECT_LT(box->transform()->position().y, -2.0f);
    TearDown();
  }
}

TEST_F(PhysicsLayersTest, MovingAPartToAnotherLayerRefiltersItsContacts) {
  Ground({0, 0}, {10, 1}, 10);
  SceneObject* box = Box("Box", {0, 1}, {1, 1}, &kDynamic, 0, 10);
  Frames(60);
  ASSERT_NEAR(box->transform()->position().y, 1.0f, 0.03f);
  // The layer button moves the part to the back layer: it no longer meets the front one.
  box->SetLayer(11);
  box->GetComponent<Rigidbody2D>()->WakeUp();
  Frames(60);
  EXPECT_LT(box->transform()->position().y, -2.0f);
}

TEST_F(PhysicsLayersTest, QueriesIgnoreTheTableAndHonourTheMask) {
  Ground({0, 0}, {10, 1}, 12);
  Box("Front", {0, 0}, {1, 1}, &kStatic, 0, 10);
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Ground", "Front"}));
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, 1 << 12)), std::vector<std::string>{"Ground"});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0}, ~((1 << 10) | (1 << 11) | (1 << 12)))), std::vector<std::string>{});
}

}  // namespace
}  // namespace cw::test
