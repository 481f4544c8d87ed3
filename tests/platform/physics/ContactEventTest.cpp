// Trigger and collision entries: delivered after the step, once per begin of contact, to the
// collider's object and its rigid body's object, and safe to destroy from.
#include <functional>

#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsTestScene.h"

namespace cw::test {
namespace {

/// Records what reaches its object; optionally runs an action in the handler.
class Recorder : public Component {
 public:
  // The name is kept as a string of its own, so it can still be compared after the other object is
  // destroyed.
  void OnTriggerEnter2D(Collider2D* other) override {
    triggers.push_back(other->name());
    // Box2D locks its world during a step, and bodies cannot be created or destroyed while it is
    // locked. The handlers below do both, so the entries have to come after the step.
    EXPECT_FALSE(PhysicsWorld::Of(scene())->world()->IsLocked()) << "delivered after the step";
    if (onEvent) onEvent();
  }
  void OnCollisionEnter2D(const Collision2D& c) override {
    collisions.push_back(c.collider->name());
    last = c;
    EXPECT_FALSE(PhysicsWorld::Of(scene())->world()->IsLocked()) << "delivered after the step";
    // Called last, after everything is recorded, because the action may destroy the object this
    // recorder sits on.
    if (onEvent) onEvent();
  }
  std::vector<std::string> triggers, collisions;
  Collision2D last;
  // Left empty, the recorder only records.
  std::function<void()> onEvent;
};

using ContactEventTest = PhysicsTest;

TEST_F(ContactEventTest, TriggerEntryArrivesOnceOnBothSides) {
  // The star has no rigid body and the ball has one. The entry is still expected on both objects,
  // each naming the other.
  SceneObject* star = Box("Star", {0, 0}, {2, 2}, nullptr);
  star->GetComponent<Collider2D>()->SetTrigger(true);
  SceneObject* ball = Circle("Ball", {0, 4}, 0.3f, &kDynamic);
  auto* starRec = star->AddComponent<Recorder>();
  auto* ballRec = ball->AddComponent<Recorder>();
  Frames(120);
  EXPECT_EQ(starRec->triggers, std::vector<std::string>{"Ball"});
  EXPECT_EQ(ballRec->triggers, std::vector<std::string>{"Star"});
  EXPECT_TRUE(starRec->collisions.empty());
  // Two seconds of free fall cover about 19.6 m, so an unhindered ball ends far below this limit.
  EXPECT_LT(ball->transform()->position().y, -3.0f) << "a trigger does not stop the ball";
}

TEST_F(ContactEventTest, TriggerEntryArrivesAgainAfterLeaving) {
  SceneObject* star = Box("Star", {0, 0}, {1, 1}, nullptr);
  star->GetComponent<Collider2D>()->SetTrigger(true);
  auto* rec = star->AddComponent<Recorder>();
  SceneObject* ball = Circle("Ball", {-3, 0}, 0.2f, &kDynamic);
  auto* rb = ball->GetComponent<Rigidbody2D>();
  // Without gravity the ball crosses in a straight line: 6 m/s for one second takes it from x = -3
  // to about 3. The star only reaches from -0.5 to 0.5, so the contact ends before the ball turns
  // back.
  rb->SetGravityScale(0);
  rb->SetVelocity({6, 0});
  Frames(60);  // through the star and out
  rb->SetVelocity({-6, 0});
  Frames(60);  // and back through it
  EXPECT_EQ(rec->triggers, (std::vector<std::string>{"Ball", "Ball"}));
}

TEST_F(ContactEventTest, CollisionEntryArrivesOnceWithWhereAndHowFast) {
  Ground();
  SceneObject* box = Box("Box", {0, 3}, {1, 1}, &kDynamic);
  auto* ground = scene().Find("Ground")->AddComponent<Recorder>();
  auto* rec = box->AddComponent<Recorder>();
  Frames(180);  // lands, bounces a little, settles, sleeps
  EXPECT_EQ(rec->collisions, std::vector<std::string>{"Ground"});
  EXPECT_EQ(ground->collisions, std::vector<std::string>{"Box"});
  // The collision is told from the receiver's side: the plain members name the object that was hit
  // and the "other" members name the receiver's own collider and body.
  const Collision2D& c = rec->last;
  EXPECT_EQ(c.gameObject(), scene().Find("Ground"));
  EXPECT_EQ(c.otherCollider, box->GetComponent<Collider2D>());
  EXPECT_EQ(c.otherRigidbody, box->GetComponent<Rigidbody2D>());
  EXPECT_EQ(c.rigidbody, nullptr) << "the ground has no rigid body";
  ASSERT_GE(c.contactCount, 1);
  EXPECT_NEAR(c.contacts[0].normal.y, 1.0f, 1e-4f) << "from the ground towards the box";
  EXPECT_NEAR(c.contacts[0].point.y, 0.5f, 0.03f);
  // Falling 2 m from rest: about sqrt(2 g h) = 6.3 m/s when it hits.
  EXPECT_NEAR(c.relativeVelocity.y, 6.3f, 0.3f);
  // The sign follows the receiver too. The box falls at -6.3 and the ground rests, so the box
  // reads 0 - (-6.3) = 6.3 and the ground reads the opposite, just as the normal is reversed.
  EXPECT_NEAR(ground->last.relativeVelocity.y, -6.3f, 0.3f);
  EXPECT_NEAR(ground->last.contacts[0].normal.y, -1.0f, 1e-4f);
}

TEST_F(ContactEventTest, ColliderOfManyPiecesGivesOneEntry) {
  // A U whose two arms both carry the plank: two convex pieces touch it.
  SceneObject* u = Object("U", {0, 0});
  u->AddComponent<PolygonCollider2D>()->SetPoints({{-3, 0}, {3, 0}, {3, 2}, {2, 2}, {2, 1}, {-2, 1}, {-2, 2}, {-3, 2}});
  SceneObject* plank = Box("Plank", {0, 3}, {6, 0.5f}, &kDynamic);
  auto* rec = plank->AddComponent<Recorder>();
  Frames(120);
  // Makes sure the U really consists of several fixtures; with a single one, getting one entry
  // would prove nothing.
  EXPECT_GE(u->GetComponent<Collider2D>()->fixtures().size(), 2u);
  EXPECT_EQ(rec->collisions, std::vector<std::string>{"U"});
  // The arms end at y = 2 and half the plank's height is 0.25, so it rests at 2.25.
  EXPECT_NEAR(plank->transform()->position().y, 2.25f, 0.03f);
}

TEST_F(ContactEventTest, ReachesTheRigidBodysObjectForAChildCollider) {
  Ground();
  SceneObject* body = Object("Body", {0, 3});
  // The rigid body sits on the parent and the only collider on the child, so the two recorders
  // show that both objects are told about the same contact.
  body->AddComponent<Rigidbody2D>();
  SceneObject* foot = Object("Foot", {0, 0}, 0, 0, body->transform());
  foot->transform()->SetLocalPosition(Vector3{0, -0.5f, 0});
  foot->AddComponent<BoxCollider2D>()->SetSize({1, 0.2f});
  auto* bodyRec = body->AddComponent<Recorder>();
  auto* footRec = foot->AddComponent<Recorder>();
  auto* disabled = foot->AddComponent<Recorder>();
  disabled->SetEnabled(false);
  Frames(120);
  EXPECT_EQ(footRec->collisions, std::vector<std::string>{"Ground"});
  EXPECT_EQ(bodyRec->collisions, std::vector<std::string>{"Ground"});
  EXPECT_TRUE(disabled->collisions.empty()) << "disabled components hear nothing";
  EXPECT_EQ(foot->GetComponent<Collider2D>()->attachedRigidbody(), body->GetComponent<Rigidbody2D>());
  // Top of the ground at 0.5, plus the foot's offset of 0.5, plus half the foot's height of 0.1:
  // the body rests at 1.1.
  EXPECT_NEAR(body->transform()->position().y, 0.5f + 0.5f + 0.1f, 0.03f) << "the body rests on its foot";
}

// The action gets the object whose handler runs and the ground. In the ground's own handler both
// are the ground, so an action must cope with the two being the same.
struct DestroyCase {
  const char* name;
  std::function<void(Scene&, SceneObject* self, SceneObject* ground)> action;
};

TEST_F(ContactEventTest, HandlerThatDestroysObjectsDoesNotCrash) {
  const DestroyCase cases[] = {
      {"destroys itself at once", [](Scene& s, SceneObject* self, SceneObject*) { s.DestroyImmediate(self); }},
      {"destroys the ground at once", [](Scene& s, SceneObject*, SceneObject* g) { s.DestroyImmediate(g); }},
      {"destroys both at once",
       [](Scene& s, SceneObject* self, SceneObject* g) {
         // The ground goes first, while the entry being handled still refers to it, and then the
         // receiver itself.
         s.DestroyImmediate(g);
         s.DestroyImmediate(self);
       }},
      {"destroys itself at the end of the frame", [](Scene& s, SceneObject* self, SceneObject*) { s.Destroy(self); }},
      {"removes its rigid body", [](Scene& s, SceneObject* self, SceneObject*) {
         s.DestroyImmediate(self->GetComponent<Rigidbody2D>());
       }},
      {"makes a new falling box", [](Scene& s, SceneObject* self, SceneObject*) {
         // Makes bodies and shapes from inside a handler. The new box has no recorder, so its own
         // landing does not spawn another.
         SceneObject* o = s.CreateObject("Spawned");
         o->transform()->SetPosition(self->transform()->position() + Vector3{0, 3, 0});
         o->AddComponent<Rigidbody2D>();
         o->AddComponent<BoxCollider2D>();
       }},
  };
  for (const DestroyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    SceneObject* ground = Ground();
    std::vector<Ref<SceneObject>> boxes;
    // Several boxes land in the same step: some entries name objects already gone.
    for (int i = 0; i < 5; ++i) {
      // The boxes stand at x = -3, -1.5, 0, 1.5 and 3 and are 1 wide, so they do not touch each
      // other and all reach the ground in the same step.
      SceneObject* b = Box("Box" + std::to_string(i), {i * 1.5f - 3, 2}, {1, 1}, &kDynamic);
      auto* rec = b->AddComponent<Recorder>();
      Scene* s = &scene();
      Ref<SceneObject> self(b), g(ground);
      // Pointers to the objects could dangle once another handler has destroyed them. A Ref turns
      // empty instead, so it is captured by value and tested before the action runs. The case is
      // captured by reference, as it outlives the scene of this round.
      rec->onEvent = [s, self, g, &c] {
        if (self && g) c.action(*s, self.get(), g.get());
      };
      boxes.emplace_back(b);
    }
    // And the ground's own handler does it too.
    auto* grec = ground->AddComponent<Recorder>();
    Ref<SceneObject> g(ground);
    Scene* s = &scene();
    grec->onEvent = [s, g, &c] {
      if (g) c.action(*s, g.get(), g.get());
    };
    Frames(120);
    int alive = 0;
    // How many boxes are left depends on the action. The point is that all 120 frames ran and that
    // each Ref can still be tested after its object is gone.
    for (auto& b : boxes) alive += b ? 1 : 0;
    EXPECT_LE(alive, 5);
    TearDown();
  }
}

TEST_F(ContactEventTest, ObjectsCreatedAndDestroyedBetweenStepsLeaveNoStaleEntries) {
  Ground();
  for (int round = 0; round < 5; ++round) {
    // The box's bottom is at 0.9 - 0.5 = 0.4 and the top of the ground at 0.5.
    SceneObject* b = Box("Box", {0, 0.9f}, {1, 1}, &kDynamic);  // overlapping: contact on the first step
    auto* rec = b->AddComponent<Recorder>();
    Frames(2);
    // The recorder is new in each round, so an entry left over from an earlier box would show up
    // as an extra name or a missing one.
    EXPECT_EQ(rec->collisions, std::vector<std::string>{"Ground"}) << "round " << round;
    scene().DestroyImmediate(b);
    // One more frame without the box: an entry still naming it would be delivered here.
    Frames(1);
  }
}

}  // namespace
}  // namespace cw::test
