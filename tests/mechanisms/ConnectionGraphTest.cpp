// The graph of joined bodies: the connectors that touch a part, the bodies that hang together,
// and the re-joining after a part was moved or resized.
#include <set>

#include "MechanismsFixture.h"
#include "mechanisms/ConnectionManager.h"
#include "mechanisms/EnumConnected.h"

namespace cw {
namespace {

// Builds small machines on the play screen and checks how their connections are walked, listed,
// released and restored. A connector joins only when Drop sends it the message that ends a drag;
// Place alone leaves it unjoined. Once joined, it is carried by the body in front and listed on
// the one behind, so a part's connections have to be gathered from both sides. The last test
// releases a part's connectors and then rejoins them, reading the shared
// ConnectionManager::connections after both steps.
class ConnectionGraphTest : public MechanismsFixture {
 protected:
  static std::set<SceneObject*> AsSet(const std::vector<SceneObject*>& v) { return {v.begin(), v.end()}; }
};

// D and E are both joined to the panel, so a walk that went on through it would reach E from D and
// tie separate machines together.
TEST_F(ConnectionGraphTest, EnumWalksChainsButNeverThroughThePanel) {
  // A chain A-B-C of blocks on alternating layers, and apart from it D and E each bolted to the
  // panel only.
  BuildObject* a = Part(BuildObjectType::rectangle, {-10, 0}, true);
  // The blocks stand 3 apart and overlap, so a bolt halfway between two centres lies over both:
  // -8.5 between -10 and -7, -5.5 between -7 and -4.
  BuildObject* b = Part(BuildObjectType::rectangle, {-7, 0}, false);
  BuildObject* c = Part(BuildObjectType::rectangle, {-4, 0}, true);
  Drop(BuildObjectType::bolt, {-8.5f, 0});  // a over b
  Drop(BuildObjectType::bolt, {-5.5f, 0});  // c over b
  BuildObject* d = Part(BuildObjectType::rectangle, {6, 0});
  BuildObject* e = Part(BuildObjectType::circle, {12, 0});
  Drop(BuildObjectType::bolt, {6, 1});
  Drop(BuildObjectType::motor, {12, 0});
  // The graph links bodies, which are the icon objects inside the parts and not the parts' own
  // roots.
  SceneObject *A = BodyOf(a), *B = BodyOf(b), *C = BodyOf(c), *D = BodyOf(d), *E = BodyOf(e);

  const struct {
    const char* name;
    SceneObject* from;
    std::set<SceneObject*> expected;
  } cases[] = {
      {"from one end", A, {A, B, C}},
      {"from the middle", B, {A, B, C}},
      {"from the other end", C, {A, B, C}},
      {"bolted to the panel only", D, {D}},
      {"a wheel on a motor to the panel", E, {E}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    const std::vector<SceneObject*> got = EnumConnected::Enum(k.from);
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front(), k.from) << "the start comes first";
    // The set comparison below would hide a body returned twice; the size of the vector does not.
    EXPECT_EQ(got.size(), k.expected.size()) << "each body once";
    EXPECT_EQ(AsSet(got), k.expected);
  }
  EXPECT_TRUE(EnumConnected::IsBackground(Panel()));
  EXPECT_FALSE(EnumConnected::IsBackground(A));
}

TEST_F(ConnectionGraphTest, ConnectionsOfAPartAreTheOnesListedOnItAndTheOnesItCarries) {
  BuildObject* front = Part(BuildObjectType::rectangle, {0, 0}, true);
  BuildObject* back = Part(BuildObjectType::rectangle, {3, 0}, false);
  BuildObject* loose = Part(BuildObjectType::rectangle, {12, 0});
  BuildObject* shared = Drop(BuildObjectType::bolt, {1.5f, 0});   // front over back
  // At 4.5 the rivet is past the front block's edge, so the back block is the nearer of its two
  // bodies and carries it.
  BuildObject* pinned = Drop(BuildObjectType::rivet, {4.5f, 0});  // back over the panel
  const struct {
    const char* name;
    BuildObject* part;
    // The vectors are compared in order: connectors listed on the part come before those it
    // carries, hence shared before pinned for the back block.
    std::vector<BuildObject*> expected;
    bool haveConnections;
  } cases[] = {
      {"carries the bolt", front, {shared}, true},
      {"listed on it, then carried", back, {shared, pinned}, true},
      {"no connectors", loose, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<BuildObject*> got;
    for (Joint* j : ConnectionManager::GetConnections(c.part->gameObject())) got.push_back(j->GetComponent<BuildObject>());
    EXPECT_EQ(got, c.expected);
    SceneObject* body = BodyOf(c.part);
    EXPECT_EQ(ConnectionManager::HaveConnections(body->GetComponent<HingeManager>(), body), c.haveConnections);
  }
  EXPECT_FALSE(ConnectionManager::HaveConnections(nullptr, BodyOf(front))) << "no list, no connections";
  // The panel carries no connector here; being the second body of the rivet is enough to count.
  EXPECT_TRUE(ConnectionManager::HaveConnections(Panel()->GetComponent<HingeManager>(), Panel()));
}

TEST_F(ConnectionGraphTest, AResizedPartLetsGoOfAllItsConnectorsAndGetsThemBackWhenTheTouchEnds) {
  // The middle block carries one bolt (to the back block) and is the second body of another.
  BuildObject* left = Part(BuildObjectType::rectangle, {-3, 0}, true);
  BuildObject* middle = Part(BuildObjectType::rectangle, {0, 0}, true);
  BuildObject* right = Part(BuildObjectType::rectangle, {3, 0}, false);
  // A smaller z is nearer the viewer. At -11 the left block passes the middle one at -10, so it
  // becomes the carrier of the bolt they share and the middle block only lists it.
  left->transform()->SetPosition({-3, 0, -11});  // in front of the middle one
  BuildObject* carried = Drop(BuildObjectType::bolt, {1.5f, 0});
  BuildObject* listed = Drop(BuildObjectType::bolt, {-1.5f, 0});
  ASSERT_EQ(JointOf(carried)->connectedFrom.get(), BodyOf(middle));
  ASSERT_EQ(JointOf(listed)->connectedTo.get(), BodyOf(middle));
  Part(BuildObjectType::rectangle, {12, 5});
  // Place sends no MoveStop, so this bolt stays unjoined although a block and the panel lie under
  // it.
  BuildObject* elsewhere = Place(BuildObjectType::bolt, {12, 5});  // over a block, never joined yet

  ConnectionManager::DisableConnectionts(middle->gameObject());
  EXPECT_EQ(ConnectionManager::connections.size(), 2u);
  EXPECT_FALSE(JointOf(carried)->IsConnected());
  EXPECT_FALSE(JointOf(listed)->IsConnected());
  // A joined connector hangs on the carrier's body; once released it hangs on the part's root,
  // which still takes it along.
  EXPECT_EQ(carried->transform()->parent(), middle->transform()) << "still carried by the block's root";
  EXPECT_EQ(listed->transform()->parent(), left->transform());

  ConnectionManager::Reconect(middle->gameObject());
  EXPECT_EQ(ConnectionManager::connections.size(), 1u) << "only the carried one is found on the block";
  for (BuildObject* bolt : {carried, listed}) EXPECT_TRUE(JointOf(bolt)->IsConnected());
  EXPECT_EQ(JointOf(carried)->connectedTo.get(), BodyOf(right));
  // This bolt hangs on the left block, so it is not found on the middle one, yet it joins again
  // with its old roles because the left block is still in front.
  EXPECT_EQ(JointOf(listed)->connectedFrom.get(), BodyOf(left));
  EXPECT_TRUE(JointOf(elsewhere)->IsConnected()) << "every unjoined connector gets a new try";
}

}  // namespace
}  // namespace cw
