// A world made anew before a step leaves nothing of the scene's past in it: two scenes that
// stand the same, whatever order their bodies came in and whatever they went through, step the
// same bit for bit from there.
#include <algorithm>
#include <bit>
#include <tuple>

#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

using Placements = std::vector<std::tuple<std::string, uint32_t, uint32_t, uint32_t>>;

class FreshWorldTest : public PhysicsTest {
 protected:
  struct Piece {
    std::string name;
    Vector2 at;
    float rot;
    bool circle;
  };

  /// A heap over a floor, a wheel on a hinge, and a loose plank: pieces that touch one another.
  static std::vector<Piece> Pieces() {
    std::vector<Piece> out;
    for (int i = 0; i < 14; ++i)
      out.push_back({"p" + std::to_string(i), {-3.0f + 0.45f * float(i % 7), 1.2f + 0.9f * float(i / 7) + 0.05f * float(i)},
                     7.0f * float(i), i % 3 == 0});
    return out;
  }

  /// Builds the scene; with `history`, in the other order, with pieces made and unmade, and a
  /// second of steps after which every piece is put back where it started, at rest.
  void Build(bool history) {
    std::vector<Piece> pieces = Pieces();
    if (history) {
      std::reverse(pieces.begin(), pieces.end());
      for (int i = 0; i < 5; ++i) scene().DestroyImmediate(Box("gone", {float(i), 6}, {0.4f, 0.4f}, &kDynamic));
    }
    if (!history) Ground();
    std::vector<SceneObject*> made;
    for (const Piece& p : pieces)
      made.push_back(p.circle ? Circle(p.name, p.at, 0.2f, &kDynamic) : Box(p.name, p.at, {0.4f, 0.3f}, &kDynamic, p.rot));
    SceneObject* axle = Box("axle", {2, 1.5f}, {1.6f, 0.2f}, &kDynamic);
    SceneObject* wheel = Circle("wheel", {2.6f, 1.5f}, 0.35f, &kDynamic);
    auto* hinge = wheel->AddComponent<HingeJoint2D>();
    hinge->SetConnectedBody(axle->GetComponent<Rigidbody2D>());
    if (history) Ground();
    if (!history) return;
    Frames(60);
    made.push_back(axle);
    made.push_back(wheel);
    std::vector<Piece> all = pieces;
    all.push_back({"axle", {2, 1.5f}, 0, false});
    all.push_back({"wheel", {2.6f, 1.5f}, 0, true});
    for (size_t i = 0; i < made.size(); ++i) {
      made[i]->transform()->SetPosition(Vector3{all[i].at.x, all[i].at.y, 0});
      made[i]->transform()->SetRotation(all[i].circle ? 0 : all[i].rot);
      auto* rb = made[i]->GetComponent<Rigidbody2D>();
      rb->SetVelocity({0, 0});
      rb->SetAngularVelocity(0);
    }
  }

  /// Two seconds of steps; where every piece ends, by name.
  Placements Run(bool fresh) {
    if (fresh) world()->FreshBeforeNextStep();
    Frames(120);
    Placements out;
    for (Rigidbody2D* rb : scene().FindObjectsOfType<Rigidbody2D>()) {
      const Vector2 p = rb->position();
      out.emplace_back(rb->name(), std::bit_cast<uint32_t>(p.x), std::bit_cast<uint32_t>(p.y),
                       std::bit_cast<uint32_t>(rb->rotation()));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(FreshWorldTest, ScenesThatStandTheSameStepTheSameWhateverTheirPast) {
  Build(false);
  const Placements plain = Run(false);
  SetUp();
  Build(false);
  const Placements plainFresh = Run(true);
  SetUp();
  Build(true);
  const int before = world()->freshWorlds();
  const Placements lived = Run(true);
  EXPECT_EQ(world()->freshWorlds(), before + 1) << "made anew once, at the step asked for";
  EXPECT_EQ(lived, plainFresh);
  SetUp();
  Build(true);
  EXPECT_NE(Run(false), plain) << "without a fresh world the scene's past shows in its steps";
}

TEST_F(FreshWorldTest, ContactsAndJointsWorkInTheNewWorld) {
  Build(false);
  SceneObject* axle = scene().Find("axle");
  SceneObject* wheel = scene().Find("wheel");
  Frames(30);
  world()->FreshBeforeNextStep();
  Frames(90);
  // Resting on the floor, held together by the hinge, every body in the world once.
  for (Rigidbody2D* rb : scene().FindObjectsOfType<Rigidbody2D>()) EXPECT_GT(rb->position().y, 0.4f) << rb->name();
  const Vector2 a = axle->GetComponent<Rigidbody2D>()->position();
  const Vector2 w = wheel->GetComponent<Rigidbody2D>()->position();
  EXPECT_NEAR((w - a).magnitude(), 0.6f, 0.02f);
  int bodies = 0;
  for (const b2Body* b = world()->world()->GetBodyList(); b; b = b->GetNext()) ++bodies;
  EXPECT_EQ(bodies, world()->bodyCount()) << "every body once";
  EXPECT_EQ(world()->world()->GetJointCount(), 1);
}

}  // namespace
}  // namespace cw::test
