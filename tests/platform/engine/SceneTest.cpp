/*
 * Fixes the rules of the object model: when lifecycle calls come, when destruction and scene loads
 * take effect, and how lookups, messages, templates and transforms behave. A test component writes
 * its lifecycle calls to a shared list and counts its updates, so a test changes the scene, runs
 * some frames and compares the list and the counts. Scene tests go through the global scene
 * manager and engine clock, which the fixture resets; transform tests build a scene of their own
 * and need no frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace cw {
namespace {

// Shared by all probes, so the order of calls between different objects and components can be seen
// too.
std::vector<std::string> gCalls;

class Probe : public Component {
 public:
  explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {
    // Ties a message name to a method; the method may take no argument, like Ping, or one, like
    // Add.
    Answer("Ping", &Probe::Ping);
    Answer("Add", &Probe::Add);
  }
  void Awake() override { gCalls.push_back(tag_ + ".Awake"); }
  void OnEnable() override { gCalls.push_back(tag_ + ".OnEnable"); }
  void Start() override { gCalls.push_back(tag_ + ".Start"); }
  // Counted, not logged, so that per-frame calls do not bury the lifecycle entries in gCalls.
  void Update() override { ++updates; }
  void LateUpdate() override { ++lateUpdates; }
  void OnDisable() override { gCalls.push_back(tag_ + ".OnDisable"); }
  void OnDestroy() override { gCalls.push_back(tag_ + ".OnDestroy"); }
  void Ping() { gCalls.push_back(tag_ + ".Ping"); }
  // The cast throws if the message carries anything but an int, so senders must pass exactly that
  // type.
  void Add(const Arg& a) { sum += std::any_cast<int>(a); }
  int updates = 0, lateUpdates = 0, sum = 0;
  std::string tag_;
};

class Other : public Component {};

// Looks up its companion in Awake, as template components do.
class Seeker : public Component {
 public:
  void Awake() override { found = GetComponent<Other>() != nullptr; }
  // Settled once in Awake; a companion added afterwards does not change it.
  bool found = false;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::ResetClock();
    scene = SceneManager::SetEmpty();
    // Comes last, so that nothing logged while an older scene is replaced counts in the new test.
    gCalls.clear();
  }
  void TearDown() override { SceneManager::Unload(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Engine::Frame(1.0f / 60);
  }
  Scene* scene = nullptr;
};

TEST_F(SceneTest, LifecycleRunsInOrder) {
  auto* o = scene->CreateObject("a");
  auto* p = o->AddComponent<Probe>();
  // Both calls are made inside AddComponent, as the object is active. Start waits for the first
  // frame.
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  Frames(2);
  EXPECT_EQ(gCalls.back(), "p.Start");
  EXPECT_EQ(p->updates, 2);
  EXPECT_EQ(p->lateUpdates, 2);
  gCalls.clear();
  // Takes effect within the call, disable before destroy, with no frame needed.
  scene->DestroyImmediate(o);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, InactiveObjectGetsNoUpdateAndReactivationCallsOnEnable) {
  auto* parent = scene->CreateObject("parent");
  auto* child = scene->CreateObject("child", parent->transform());
  auto* p = child->AddComponent<Probe>();
  Frames(1);
  // The child's own active setting is not touched; it goes quiet because a parent above it is
  // inactive.
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(gCalls.back(), "p.OnDisable");
  Frames(3);
  // Still the one update from before; the three inactive frames added none.
  EXPECT_EQ(p->updates, 1);
  parent->SetActive(true);
  EXPECT_EQ(gCalls.back(), "p.OnEnable");
  Frames(1);
  EXPECT_EQ(p->updates, 2);
}

TEST_F(SceneTest, ComponentAddedToInactiveObjectAwakesWhenActivated) {
  auto* o = scene->CreateObject("a");
  o->SetActive(false);
  o->AddComponent<Probe>();
  // Not even Awake has run, so the component can still be set up before it wakes.
  EXPECT_TRUE(gCalls.empty());
  o->SetActive(true);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(SceneTest, BuildScopeDefersAwakeSoCompanionsAreFound) {
  SceneObject* o;
  Seeker* s;
  {
    // Holds back Awake until the block closes. Without it the seeker would wake inside its own
    // AddComponent, before its companion exists, and find nothing.
    BuildScope b(scene);
    o = scene->CreateObject("a");
    s = o->AddComponent<Seeker>();
    o->AddComponent<Other>();
  }
  EXPECT_TRUE(s->found);
}

TEST_F(SceneTest, MessagesReachHandlersInComponentOrderAndNeedNoReceiver) {
  auto* o = scene->CreateObject("a");
  auto* a = o->AddComponent<Probe>("a");
  // Answers no message and sits between the two probes, to show that delivery passes over it.
  o->AddComponent<Other>();
  o->AddComponent<Probe>("b");
  gCalls.clear();
  o->SendMessage("Ping");
  o->SendMessage("Add", 5);
  // A message without a receiver is allowed and changes nothing.
  o->SendMessage("NobodyAnswers", 1);
  EXPECT_EQ(gCalls, (std::vector<std::string>{"a.Ping", "b.Ping"}));
  EXPECT_EQ(a->sum, 5);
}

TEST_F(SceneTest, RefsReadEmptyAfterDestroy) {
  auto* o = scene->CreateObject("a");
  Ref<Probe> p = o->AddComponent<Probe>();
  Ref<SceneObject> ro = o;
  scene->Destroy(o);
  EXPECT_TRUE(ro);  // end of frame, not now
  EXPECT_TRUE(p);
  // The objects go at the end of this frame, after which the refs read as null while the raw
  // pointer dangles.
  Frames(1);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(p);
  EXPECT_EQ(p.get(), nullptr);
}

TEST_F(SceneTest, DestroyingAParentDestroysChildrenAndAloneComponentLeavesItsObject) {
  auto* parent = scene->CreateObject("parent");
  auto* child = scene->CreateObject("child", parent->transform());
  Ref<SceneObject> rc = child;
  Ref<Probe> lone = parent->AddComponent<Probe>();
  // Only the component goes; the parent object stays usable, as the next lookup on it shows.
  scene->DestroyImmediate(lone.get());
  EXPECT_FALSE(lone);
  EXPECT_EQ(parent->GetComponent<Probe>(), nullptr);
  scene->DestroyImmediate(parent);
  EXPECT_FALSE(rc);
  // The child went with its parent, so the scene holds no object.
  EXPECT_TRUE(scene->objects().empty());
}

TEST_F(SceneTest, FindObjectsOfTypeIsCreationOrderAndSkipsInactive) {
  std::vector<Probe*> made;
  for (int i = 0; i < 5; ++i) made.push_back(scene->CreateObject("o" + std::to_string(i))->AddComponent<Probe>());
  made[2]->gameObject()->SetActive(false);
  auto found = scene->FindObjectsOfType<Probe>();
  EXPECT_EQ(found, (std::vector<Probe*>{made[0], made[1], made[3], made[4]}));
  // Passing true counts inactive ones as well.
  EXPECT_EQ(scene->FindObjectsOfType<Probe>(true).size(), 5u);
  scene->DestroyImmediate(made[0]->gameObject());
  Frames(1);
  // With the first probe gone, the oldest one left is found.
  EXPECT_EQ(scene->FindObjectOfType<Probe>(), made[1]);
}

TEST_F(SceneTest, TagsAndNames) {
  auto* a = scene->CreateObject("a");
  auto* b = scene->CreateObject("b");
  a->SetTag("LevelShape");
  b->SetTag("LevelShape");
  EXPECT_EQ(scene->FindGameObjectsWithTag("LevelShape").size(), 2u);
  EXPECT_EQ(scene->Find("b"), b);
  EXPECT_EQ(scene->FindWithTag("none"), nullptr);
}

TEST_F(SceneTest, InstantiateFromTemplateAndMissingTemplateBuildsNothing) {
  Templates::Register("probeTemplate", [](Scene& s, Transform* parent) {
    auto* o = s.CreateObject("probe", parent);
    // Added before its companion on purpose: the seeker finds it only if waking waits until the
    // whole template is built.
    o->AddComponent<Seeker>();
    o->AddComponent<Other>();
    s.CreateObject("child", o->transform());
    return o;
  });
  // Takes the position and then the turn about Z in degrees.
  auto* o = scene->Instantiate("probeTemplate", Vector3{3, 4, 1}, 30);
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->GetComponent<Seeker>()->found);
  EXPECT_EQ(o->transform()->childCount(), 1);
  EXPECT_EQ(o->templateName(), "probeTemplate");
  // Instantiating an existing object gives the copy the same position and turn.
  auto* copy = scene->Instantiate(o);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->position(), (Vector3{3, 4, 1}));
  EXPECT_FLOAT_EQ(copy->transform()->eulerZ(), 30);
  EXPECT_EQ(scene->Instantiate("noSuchTemplate"), nullptr);
}

TEST_F(SceneTest, SceneLoadHappensAtEndOfFrameAndStaticStateSurvives) {
  // Static, so the scene builder below can use it without a capture and it keeps its value when
  // the scene is replaced.
  static int builds = 0;
  static int survivor = 0;
  SceneManager::Register("TestSceneA", [](Scene& s) {
    ++builds;
    s.CreateObject("fromA");
  });
  ASSERT_TRUE(SceneManager::LoadNow("TestSceneA"));
  survivor = 7;
  Ref<SceneObject> old = SceneManager::Current()->Find("fromA");
  // Only asks for the load; the old scene stays alive until the frame ends.
  SceneManager::LoadScene("TestSceneA");
  EXPECT_TRUE(old);
  Frames(1);
  // The rebuilt scene has an object of the same name, but the ref belonged to the old one and does
  // not move over to it.
  EXPECT_FALSE(old);
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(survivor, 7);
  EXPECT_NE(SceneManager::Current()->Find("fromA"), nullptr);
  // An unknown name is reported by the return value.
  EXPECT_FALSE(SceneManager::LoadNow("NoSuchScene"));
}

TEST(TransformTest, ReparentingKeepsWorldPlacement) {
  // Stands alone, outside the scene manager, and takes its objects with it when the test ends.
  Scene scene("t");
  auto* a = scene.CreateObject("a");
  auto* b = scene.CreateObject("b");
  a->transform()->SetPosition({2, 1, 0});
  a->transform()->SetRotation(90);
  a->transform()->SetLocalScale({2, 2, 1});
  b->transform()->SetPosition({2, 3, 0});
  b->transform()->SetRotation(45);
  // The world placement is kept by working out new local values: the parent is turned by 90 and
  // scaled by 2, so the local turn becomes -45 and the local scale 0.5.
  b->transform()->SetParent(a->transform());
  Vector3 p = b->transform()->position();
  EXPECT_NEAR(p.x, 2, 1e-5);
  EXPECT_NEAR(p.y, 3, 1e-5);
  EXPECT_NEAR(b->transform()->eulerZ(), 45, 1e-4);
  EXPECT_NEAR(b->transform()->lossyScale().x, 1, 1e-5);
  // local is in the parent's turned, scaled frame: (0, 2) world offset = (1, 0) local
  EXPECT_NEAR(b->transform()->localPosition().x, 1, 1e-5);
  EXPECT_NEAR(b->transform()->localPosition().y, 0, 1e-5);
  // Moves along the world axes. Along the parent's own x axis, which points up after the turn, the
  // child would change y and not x.
  a->transform()->Translate({1, 0, 0});
  EXPECT_NEAR(b->transform()->position().x, 3, 1e-5);
  // Leaving the parent keeps the world placement too, including the move just made.
  b->transform()->SetParent(nullptr);
  EXPECT_NEAR(b->transform()->position().x, 3, 1e-5);
  EXPECT_NEAR(b->transform()->position().y, 3, 1e-5);
}

TEST(TransformTest, EulerReadsAreInZeroTo360AndPointsRoundTrip) {
  Scene scene("t");
  auto* a = scene.CreateObject("a");
  a->transform()->SetRotation(-30);
  // Negative turns are brought into range by adding full circles: -30 reads as 330, and 720 reads
  // as 0.
  EXPECT_NEAR(a->transform()->eulerZ(), 330, 1e-4);
  a->transform()->SetRotation(720);
  EXPECT_NEAR(a->transform()->eulerZ(), 0, 1e-4);
  a->transform()->SetRotation(37);
  a->transform()->SetPosition({-4, 9, 2});
  // Unequal scales make the order of scaling and turning matter, so the way back must undo the
  // steps in exactly reverse order.
  a->transform()->SetLocalScale({3, 0.5f, 1});
  Vector3 w = a->transform()->TransformPoint({1.5f, -2, 0});
  Vector3 back = a->transform()->InverseTransformPoint(w);
  EXPECT_NEAR(back.x, 1.5f, 1e-4);
  EXPECT_NEAR(back.y, -2, 1e-4);
  auto* c = scene.CreateObject("c", a->transform());
  // The relation runs one way: c is below a, not a below c.
  EXPECT_FALSE(a->transform()->IsChildOf(c->transform()));
  a->transform()->SetParent(c->transform());  // would be a cycle: refused
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

}  // namespace
}  // namespace cw
