// Point, box, circle and collider overlaps and circle casts against one scene: one table of cases.
#include <functional>

#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // Has to follow the base SetUp, which resets the settings. Without gravity the dynamic wheel B
    // has no reason to leave its place.
    Physics2D::gravity = {0, 0};
    // A: a 2 x 2 level block at the origin.
    Box("A", {0, 0}, {2, 2}, nullptr, 0, 0);
    // B: a wheel on the front build layer.
    Circle("B", {5, 0}, 1, &kDynamic, 10);
    // C: a trigger on the back build layer.
    Box("C", {0, 5}, {2, 2}, &kStatic, 0, 11)->GetComponent<BoxCollider2D>()->SetTrigger(true);
    // D: an L on layer 12: arms along +x and +y from (10, 0), the notch at (11.5, 1.5) is empty.
    SceneObject* d = Object("D", {10, 0}, 0, 12);
    // The points are relative to (10, 0). The outline is concave on purpose: the notch point,
    // (1.5, 1.5) here, lies on the straight line from (2, 1) to (1, 2), so a convex hull around
    // the points would reach it.
    d->AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // E: a block turned by 45 degrees on layer 9.
    Box("E", {0, -5}, {2, 2}, nullptr, 45, 9);
    // F: a circle on a child object of a body: offset (0, 2) from the body at (-5, 0).
    SceneObject* body = Object("FBody", {-5, 0});
    body->AddComponent<Rigidbody2D>()->SetBodyType(kKinematic);
    SceneObject* child = Object("F", {0, 0}, 0, 0, body->transform());
    // Object placed the child at world (0, 0). This replaces that with an offset from the body and
    // puts the circle's centre at (-5, 2).
    child->transform()->SetLocalPosition(Vector3{0, 2, 0});
    child->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
    // G: a front-layer block reaching from A's right edge into B.
    Box("G", {2.5f, 0}, {3.2f, 1}, nullptr, 0, 10);
  }
  // Uses the result of Find directly, so the name must be one that exists in the scene.
  Collider2D* C(const char* name) { return scene().Find(name)->GetComponent<Collider2D>(); }
};

constexpr int kAll = Physics2D::AllLayers;
// Clears the bits of layers 10, 11 and 12, which leaves layers such as 0 and 9 to be found.
constexpr int kNotBuild = ~((1 << 10) | (1 << 11) | (1 << 12));

struct QueryCase {
  const char* name;
  // Holds the query as a function, so it runs when the loop reaches its row and not while the
  // table is built. Rows that change the scene or a setting therefore take effect in table order.
  std::function<std::vector<Collider2D*>()> run;
  std::vector<std::string> expected;  // in the engine's order
};

// The rows share one scene, so a row that changes something has to put it back. The shapes stand
// at equal depth and are listed in creation order: B comes before G because SetUp makes it first,
// although G lies further left.
TEST_F(QueryTest, QueriesFindExactlyTheExpectedColliders) {
  ContactFilter2D frontOnly;
  frontOnly.SetLayerMask(1 << 10);
  const ContactFilter2D everything = ContactFilter2D::NoFilter();
  const QueryCase cases[] = {
      {"point inside A", [] { return Physics2D::OverlapPointAll({0.5f, 0.5f}); }, {"A"}},
      {"point on A's edge", [] { return Physics2D::OverlapPointAll({1, 0.8f}); }, {"A"}},
      {"point just outside A", [] { return Physics2D::OverlapPointAll({1.01f, 0.8f}); }, {}},
      {"point inside A, mask without layer 0", [] { return Physics2D::OverlapPointAll({0, 0}, ~1); }, {}},
      {"point in the trigger C", [] { return Physics2D::OverlapPointAll({0, 5}); }, {"C"}},
      {"point in an arm of the L", [] { return Physics2D::OverlapPointAll({11.5f, 0.5f}); }, {"D"}},
      {"point in the notch of the L", [] { return Physics2D::OverlapPointAll({11.5f, 1.5f}); }, {}},
      {"point in E's turned corner", [] { return Physics2D::OverlapPointAll({1.3f, -5}); }, {"E"}},
      {"point where E would be unturned", [] { return Physics2D::OverlapPointAll({0.9f, -4.1f}); }, {}},
      {"point on the child collider", [] { return Physics2D::OverlapPointAll({-5, 2.3f}); }, {"F"}},
      {"point on the child's body", [] { return Physics2D::OverlapPointAll({-5, 0}); }, {}},
      {"point in G and B", [] { return Physics2D::OverlapPointAll({4.05f, 0}); }, {"B", "G"}},
      {"box between A and B", [] { return Physics2D::OverlapBoxAll({2.5f, 3}, {1, 1}, 0); }, {}},
      {"box over A, G and B", [] { return Physics2D::OverlapBoxAll({2.5f, 0}, {6, 1}, 0); }, {"A", "B", "G"}},
      {"same box, level layers only", [] { return Physics2D::OverlapBoxAll({2.5f, 0}, {6, 1}, 0, kNotBuild); }, {"A"}},
      {"thin box missing A's corner", [] { return Physics2D::OverlapBoxAll({1.6f, 1.6f}, {1, 0.2f}, 0); }, {}},
      {"same box turned onto A's corner", [] { return Physics2D::OverlapBoxAll({1.6f, 1.6f}, {2, 0.2f}, 45); }, {"A"}},
      {"circle touching B only", [] { return Physics2D::OverlapCircleAll({5, 1.5f}, 0.6f); }, {"B"}},
      // The corner is 0.707 away: shapes are exact, without Box2D's contact skin.
      {"circle reaching A's corner", [] { return Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.72f); }, {"A"}},
      {"circle short of A's corner", [] { return Physics2D::OverlapCircleAll({1.5f, 1.5f}, 0.69f); }, {}},
      {"circle over C and A", [] { return Physics2D::OverlapCircleAll({0, 2.5f}, 2); }, {"A", "C"}},
      {"same, queries without triggers",
       [] {
         Physics2D::queriesHitTriggers = false;
         auto r = Physics2D::OverlapCircleAll({0, 2.5f}, 2);
         // Restored before returning, or the later rows that expect the trigger C would miss it.
         Physics2D::queriesHitTriggers = true;
         return r;
       },
       {"A"}},
      {"G's overlaps, no filter", [&] { return Physics2D::OverlapCollider(C("G"), everything); }, {"A", "B"}},
      {"G's overlaps, front layer", [&] { return Physics2D::OverlapCollider(C("G"), frontOnly); }, {"B"}},
      {"G's overlaps, limit 1", [&] { return Physics2D::OverlapCollider(C("G"), everything, 1); }, {"A"}},
      {"C's overlaps leave itself out", [&] { return Physics2D::OverlapCollider(C("C"), everything); }, {}},
      {"A's overlaps: the default filter leaves triggers out",
       [&] {
         // At y 1.5 the trigger spans 0.5 to 2.5 and so overlaps A, whose top is at 1. The default
         // filter then yields G alone and the open filter yields C and G; joined in that order
         // they make the expected G, C, G.
         C("C")->transform()->SetPosition(Vector3{0, 1.5f, 0});
         auto r = Physics2D::OverlapCollider(C("A"), ContactFilter2D{});
         auto withTriggers = Physics2D::OverlapCollider(C("A"), everything);
         // Back to where SetUp put it, so the scene is unchanged for whatever runs next.
         C("C")->transform()->SetPosition(Vector3{0, 5, 0});
         r.insert(r.end(), withTriggers.begin(), withTriggers.end());
         return r;
       },
       {"G", "C", "G"}},
  };
  for (const QueryCase& c : cases) EXPECT_EQ(Names(c.run()), c.expected) << c.name;
}

struct CastCase {
  const char* name;
  Vector2 origin;
  float radius;
  Vector2 direction;
  float distance;
  int mask;
  std::vector<std::string> expected;
  // Runs parallel to expected: entry i is how far the circle's centre travels before it touches
  // the collider named at i.
  std::vector<float> distances;
};

TEST_F(QueryTest, CircleCastsFindWhatTheySweep) {
  // Half the diagonal of a 2 x 2 square is the square root of 2, so the corner is at about y
  // -3.586. A circle of radius 0.5 falling from y 10 stops 0.5 above it, after about 13.086. In
  // the same way it meets C's top at 6 after 3.5 and A's top at 1 after 8.5.
  const float eEdge = -5 + std::sqrt(2.0f);  // top corner of the turned block
  const CastCase cases[] = {
      {"down through C, A and E", {0, 10}, 0.5f, {0, -1}, 20, kAll, {"C", "A", "E"}, {3.5f, 8.5f, 10 - eEdge - 0.5f}},
      {"the same without the back layer", {0, 10}, 0.5f, {0, -1}, 20, ~(1 << 11), {"A", "E"}, {8.5f, 10 - eEdge - 0.5f}},
      {"too short to reach A", {0, 10}, 0.5f, {0, -1}, 5, kAll, {"C"}, {3.5f}},
      {"any direction length", {0, 10}, 0.5f, {0, -7}, 5, kAll, {"C"}, {3.5f}},
      {"endless", {0, 10}, 0.5f, {0, -1}, Physics2D::Infinity, kAll, {"C", "A", "E"}, {3.5f, 8.5f, 10 - eEdge - 0.5f}},
      {"sideways into A", {-4, 0.5f}, 0.25f, {1, 0}, 10, kAll, {"A", "G", "B"}, {2.75f, 4.65f, 9 - std::sqrt(1.25f * 1.25f - 0.25f)}},
      {"zero direction: what overlaps at the start", {1.2f, 1}, 0.3f, {0, 0}, 10, kAll, {"A"}, {0}},
      {"zero direction misses", {1.5f, 3}, 0.3f, {0, 0}, 10, kAll, {}, {}},
      {"tiny touch circle on B", {5.5f, 0.2f}, 0.001f, {0, 0}, 0, kAll, {"B"}, {0}},
      {"starting inside A reports it at 0", {0, 0}, 0.1f, {1, 0}, 10, kAll, {"A", "G", "B", "D"}, {0, 0.8f, 3.9f, 9.9f}},
  };
  for (const CastCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Hits are expected from near to far. In the sideways case the circle meets A after -1 - 0.25
    // + 4 = 2.75. For the round B the centres end 1.25 apart with 0.5 of that in height, which
    // gives 9 - 1.146, about 7.854.
    auto hits = Physics2D::CircleCastAll(c.origin, c.radius, c.direction, c.distance, c.mask);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.collider->name());
    EXPECT_EQ(names, c.expected);
    // Bounded by both lists, so a wrong number of hits shows up as a failed name comparison and
    // not as a read past the end.
    for (size_t i = 0; i < hits.size() && i < c.distances.size(); ++i) EXPECT_NEAR(hits[i].distance, c.distances[i], 0.01f) << names[i];
  }
}

TEST_F(QueryTest, CastHitsReportPointNormalAndCentroid) {
  // The mask drops the back layer and with it C, so A is the nearest hit. Its top is at y 1, where
  // the contact point lies; the centroid is the circle's centre at that moment, one radius higher
  // at 1.5. The fraction is 8.5 of 20, or 0.425.
  RaycastHit2D hit = Physics2D::CircleCast({0, 10}, 0.5f, {0, -1}, 20, ~(1 << 11));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->name(), "A");
  EXPECT_NEAR(hit.point.y, 1.0f, 0.01f);
  EXPECT_NEAR(hit.point.x, 0.0f, 0.01f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
  EXPECT_NEAR(hit.centroid.y, 1.5f, 0.01f);
  EXPECT_NEAR(hit.fraction, 8.5f / 20, 1e-3f);
  RaycastHit2D ray = Physics2D::Raycast({-4, 0.5f}, {1, 0}, 10);
  ASSERT_TRUE(ray);
  EXPECT_EQ(ray.collider->name(), "A");
  EXPECT_NEAR(ray.distance, 3.0f, 1e-4f);
  EXPECT_NEAR(ray.normal.x, -1.0f, 1e-4f);
  // Pointing away from A, the ray stays at y 0.5 and passes under F, whose circle starts at y 1.5.
  EXPECT_FALSE(Physics2D::Raycast({-4, 0.5f}, {-1, 0}, 10));
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {0, 0}).size(), 1u) << "a zero ray lists what is at its origin";
}

// No frame runs between the changes and the queries, so a query has to take in moved transforms
// and new colliders by itself and can't rely on the next step to do it.
TEST_F(QueryTest, QueriesSeeTransformsMovedThisFrameAndCollidersAddedThisFrame) {
  scene().Find("A")->transform()->SetPosition(Vector3{20, 20, 0});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({20, 20})), std::vector<std::string>{"A"});
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  SceneObject* n = Object("New", {30, 30});
  n->AddComponent<CircleCollider2D>();
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({30, 30})), std::vector<std::string>{"New"});
}

TEST_F(QueryTest, ResultsFollowDepthThenCreationOrder) {
  SceneObject* front = Box("Front", {0, 0}, {1, 1}, nullptr);
  // A smaller z is listed first. Front is created after A yet has to come before it, which shows
  // that depth outranks creation order.
  front->transform()->SetPosition(Vector3{0, 0, -10});
  SceneObject* back = Box("Back", {0, 0}, {1, 1}, nullptr);
  back->transform()->SetPosition(Vector3{0, 0, 5});
  EXPECT_EQ(Names(Physics2D::OverlapPointAll({0, 0})), (std::vector<std::string>{"Front", "A", "Back"}));
}

// Uses no fixture, as the scene must hold no collider or body. The last query runs after the
// unload, with no scene set at all; both situations, and a null collider, have to give an empty
// result.
TEST(QueryWithoutWorld, FindsNothing) {
  SceneManager::SetEmpty("NoPhysics");
  EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
  EXPECT_TRUE(Physics2D::CircleCastAll({0, 0}, 1, {1, 0}).empty());
  EXPECT_EQ(Physics2D::OverlapCollider(nullptr, ContactFilter2D{}), std::vector<Collider2D*>{});
  SceneManager::Unload();
  EXPECT_TRUE(Physics2D::OverlapBoxAll({0, 0}, {1, 1}, 0).empty());
}

}  // namespace
}  // namespace cw::test
