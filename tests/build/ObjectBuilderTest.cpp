// The factory: layers and depth of new objects, items, destruction of groups, layer changes.
#include <string>
#include <vector>

#include "BuildFixture.h"
#include "build/Layers.h"
#include "build/MainIcon.h"
#include "build/ObjectState.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

class ObjectBuilderTest : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    EventManager::Subscribe(ObjectBuilder::eOnCreateBuldObject, {&created, &KindRecorder::On});
    EventManager::Subscribe(ObjectBuilder::eOnDestroyBuldObject, {&destroyed, &KindRecorder::On});
  }
  size_t BuildObjectCount() const { return scene->FindObjectsOfType<BuildObject>(true).size(); }

  // These collect the kinds announced by the create and destroy events in the order of arrival. A
  // test that loops over cases clears them before each one, since the expected lists are compared
  // whole.
  KindRecorder created, destroyed;
};

TEST_F(ObjectBuilderTest, NewObjectsLandOnTheirLayerAndDepthAtThePointer) {
  // Blocks, wheels and jets follow the current build layer, at z 0 for the back and z -10 for the
  // front. Connectors and the star stay on NonOverlap at z 0 even while the front layer is
  // current.
  const struct {
    BuildObjectType type;
    bool frontCurrent;
    int layer;
    float z;
  } cases[] = {
      {BuildObjectType::rectangle, false, Layers::BuildObjectDown, 0},
      {BuildObjectType::rectangle, true, Layers::BuildObjectUp, -10},
      {BuildObjectType::circle, true, Layers::BuildObjectUp, -10},
      {BuildObjectType::jet, false, Layers::BuildObjectDown, 0},
      {BuildObjectType::bolt, true, Layers::NonOverlap, 0},
      {BuildObjectType::motor, false, Layers::NonOverlap, 0},
      {BuildObjectType::rivet, true, Layers::NonOverlap, 0},
      {BuildObjectType::star, true, Layers::NonOverlap, 0},
      {BuildObjectType::gCircle, true, Layers::NonOverlap, 0},
      // Level shapes keep their template's layer at z 0, whichever build layer is current.
      {BuildObjectType::sRectangle, true, Layers::SceneObjects, 0},
      {BuildObjectType::dCircle, false, Layers::SceneObjects, 0},
      {BuildObjectType::camera, true, Layers::NonOverlap, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BuildObjectTypeName(c.type) + (c.frontCurrent ? " front" : " back"));
    gc->isCurLayerUp = c.frontCurrent;
    created.kinds.clear();
    BuildObject* b = Make(c.type, {3, -2});
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, c.type);
    SceneObject* root = b->gameObject();
    EXPECT_EQ(root->layer(), c.layer);
    for (Transform* ch : root->transform()->children()) {
      // Children on NonOverlap keep that layer whatever the root gets. The others have to share
      // the root's layer.
      if (ch->gameObject()->layer() != Layers::NonOverlap) {
        EXPECT_EQ(ch->gameObject()->layer(), c.layer);
      }
    }
    const Vector3 p = root->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, -2, 1e-4);
    EXPECT_FLOAT_EQ(p.z, c.z);
    // The whole list is compared, so a second creation event for the same build would fail here as
    // well.
    EXPECT_EQ(created.kinds, std::vector<BuildObjectType>{c.type});
  }
}

TEST_F(ObjectBuilderTest, KindsWithoutTemplateBuildNothingAndLog) {
  const BuildObjectType kinds[] = {BuildObjectType::gRectangle, BuildObjectType::dGlass, BuildObjectType::pen,
                                   BuildObjectType::complex, BuildObjectType::backPanel,
                                   static_cast<BuildObjectType>(42)};
  for (BuildObjectType t : kinds) {
    SCOPED_TRACE(BuildObjectTypeName(t));
    // Overwrites the last problem with a neutral entry, so the search below cannot succeed on a
    // message left by an earlier build.
    Log::Write(Log::Level::Warn, "-");
    EXPECT_EQ(builder->Build(t), nullptr);
    EXPECT_NE(Log::LastProblem().find(BuildObjectTypeName(t)), std::string::npos) << Log::LastProblem();
  }
  // A template field cleared in the scene, or a template name nobody registered.
  builder->rectangleObject.clear();
  EXPECT_EQ(builder->Build(BuildObjectType::rectangle), nullptr);
  EXPECT_EQ(builder->Build(std::string("noSuchTemplate"), Layers::BuildObjectUp), nullptr);
  EXPECT_NE(Log::LastProblem().find("noSuchTemplate"), std::string::npos);
  // None of the refused builds may leave a partly made object in the scene or announce a creation.
  EXPECT_EQ(BuildObjectCount(), 0u);
  EXPECT_TRUE(created.kinds.empty());
}

TEST_F(ObjectBuilderTest, SetOrderByLayerMovesRootsBetweenTheDepthBands) {
  // Each build layer owns a band of z: from -10 downwards for the front, above -10 for the back. A
  // root already inside its band stays put, and one outside is shifted by 10, so -5 becomes -15
  // and -19 becomes -9. The shift keeps the order among objects that move together. Other layers
  // leave z alone.
  const struct {
    int layer;
    float z, expected;
  } cases[] = {
      {Layers::BuildObjectUp, -12, -12},     {Layers::BuildObjectUp, -5, -15},
      {Layers::BuildObjectUp, 0, -10},       {Layers::BuildObjectUp, -10.1f, -10.1f},
      {Layers::BuildObjectDown, -10.12f, -0.12f}, {Layers::BuildObjectDown, -19, -9},
      {Layers::BuildObjectDown, -9, -9},     {Layers::BuildObjectDown, -0.5f, -0.5f},
      {Layers::NonOverlap, -15, -15},        {Layers::DefaultLayer, -15, -15},
  };
  SceneObject* go = scene->CreateObject("root");
  for (const auto& c : cases) {
    go->transform()->SetPosition({1, 2, c.z});
    ObjectBuilder::SetOrderByLayer(go, c.layer);
    const Vector3 p = go->transform()->position();
    EXPECT_NEAR(p.z, c.expected, 1e-5) << "layer " << c.layer << " z " << c.z;
    // x and y are compared exactly because the function must not write them, while z goes through
    // a float addition and gets a tolerance.
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
  }
  ObjectBuilder::SetOrderByLayer(nullptr, Layers::BuildObjectUp);  // ignored
}

TEST_F(ObjectBuilderTest, ItemsNameTheirKindIgnoringCase) {
  // The kind is the text before the first comma, compared without regard to case, and anything
  // after it is ignored. Without a comma nothing is built, even if the text is a valid kind name.
  const struct {
    const char* item;
    bool builds;
    BuildObjectType type;
  } cases[] = {
      {"rectangle,", true, BuildObjectType::rectangle},
      {"Rectangle,", true, BuildObjectType::rectangle},
      {"rEcTaNgLe,", true, BuildObjectType::rectangle},
      {"bolt,,ignored", true, BuildObjectType::bolt},
      {"sCircle,", true, BuildObjectType::sCircle},
      {"rectangle", false, {}},     // no delimiter
      {"", false, {}},
      {",rectangle", false, {}},    // the kind comes first
      {"triangle,", false, {}},     // names no kind
      {"gRectangle,", false, {}},   // a kind without template
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    // The objects of earlier rows remain in the scene, so the count is compared with its value
    // just before the build and not with a fixed number.
    const size_t before = BuildObjectCount();
    BuildObject* b = builder->Build(std::string(c.item));
    if (!c.builds) {
      EXPECT_EQ(b, nullptr);
      EXPECT_EQ(BuildObjectCount(), before);
      continue;
    }
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->type, c.type);
    // An object built from an item starts in its unselected look.
    EXPECT_EQ(b->GetComponent<ObjectState>()->nameFunction, "UnselectedView");
    EXPECT_EQ(BuildObjectCount(), before + 1);
  }
}

TEST_F(ObjectBuilderTest, ACloneIsANewObjectOfTheSameKind) {
  gc->isCurLayerUp = false;
  BuildObject* wheel = Make(BuildObjectType::circle);
  BuildObject* copy = builder->BuildClone(wheel);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, wheel);
  EXPECT_EQ(copy->type, BuildObjectType::circle);
  EXPECT_EQ(copy->gameObject()->layer(), Layers::BuildObjectDown);
  // Cloning nothing returns nullptr, so a caller has to check the result before using it.
  EXPECT_EQ(builder->BuildClone(nullptr), nullptr);
}

// A group is the complex root with its members as children; a connector joined to a block is a
// child of the block's body.
struct Group {
  BuildObject *group, *block, *carried, *wheel, *jet, *bolt;
};

// Builds one group holding both ways a connector can belong to it: the jet and the bolt directly
// under the root, and the rivet one level deeper on the block's body.
Group MakeGroup(ObjectBuilder* builder, Scene* scene) {
  Group g{};
  // Building by template name returns the SceneObject, unlike building by kind, so the BuildObject
  // has to be fetched from it.
  SceneObject* root = builder->Build(std::string("complexObject"), Layers::NonOverlap);
  g.group = root->GetComponent<BuildObject>();
  g.block = builder->Build(BuildObjectType::rectangle);
  g.carried = builder->Build(BuildObjectType::rivet);
  g.wheel = builder->Build(BuildObjectType::circle);
  g.jet = builder->Build(BuildObjectType::jet);
  g.bolt = builder->Build(BuildObjectType::bolt);
  // The parenting order becomes the order of the children, and the expected destruction order
  // below depends on it. Changing this list changes that result.
  for (BuildObject* m : {g.block, g.wheel, g.jet, g.bolt}) m->transform()->SetParent(root->transform());
  // Child 0 of the block is its body. The rivet is therefore no direct child of the group, and
  // destroying the group has to search deeper to find it.
  g.carried->transform()->SetParent(g.block->transform()->GetChild(0));
  return g;
}

TEST_F(ObjectBuilderTest, DestroyingAnyMemberTakesTheGroupConnectorsFirst) {
  const char* entries[] = {"block", "bolt", "group", "selected wheel"};
  for (const char* entry : entries) {
    SCOPED_TRACE(entry);
    // Each entry point consumes the whole group, so a new one is built for every pass.
    Group g = MakeGroup(builder, scene);
    destroyed.kinds.clear();
    const std::string e = entry;
    if (e == "block") g.block->Destroy();
    if (e == "bolt") g.bolt->Destroy();
    if (e == "group") ObjectBuilder::Destroy(g.group);
    if (e == "selected wheel") {
      ObjectBuilder::SetSelectedObject(g.wheel);
      ObjectBuilder::DestroySelected();
    }
    // Engine order inside the group: block (with its rivet), wheel, jet, bolt.
    EXPECT_EQ(destroyed.kinds,
              (std::vector<BuildObjectType>{BuildObjectType::rivet, BuildObjectType::jet, BuildObjectType::bolt,
                                            BuildObjectType::rectangle, BuildObjectType::circle,
                                            BuildObjectType::complex}));
    EXPECT_EQ(BuildObjectCount(), 0u);
  }
}

TEST_F(ObjectBuilderTest, DestroyOfSingleObjectsAndNothing) {
  BuildObject* block = Make(BuildObjectType::rectangle);
  Ref<SceneObject> blockObj = block->gameObject();
  ObjectBuilder::Destroy(nullptr);
  // With nothing selected, DestroySelected has no target and must not publish a destroy event.
  ObjectBuilder::SetSelectedObject(nullptr);
  ObjectBuilder::DestroySelected();
  EXPECT_TRUE(destroyed.kinds.empty());

  // A connector carried by a body whose object is no build object stays.
  BuildObject* bolt = Make(BuildObjectType::bolt);
  bolt->transform()->SetParent(block->transform()->GetChild(0));
  bolt->Destroy();
  EXPECT_TRUE(destroyed.kinds.empty());

  // The block takes the bolt it carries with it, and the bolt announces its end first.
  Ref<BuildObject> carried = bolt;
  block->Destroy();
  EXPECT_EQ(destroyed.kinds, (std::vector<BuildObjectType>{BuildObjectType::bolt, BuildObjectType::rectangle}));
  EXPECT_FALSE(blockObj) << "gone at once, not at the end of the frame";
  EXPECT_FALSE(carried);
}

TEST_F(ObjectBuilderTest, ReverseLayerTwiceComesBackAndEndsSelected) {
  // The fields first and second are the layers after one and two reversals. The bolt has
  // NonOverlap in both, as a connector belongs to neither build layer.
  const struct {
    BuildObjectType type;
    bool frontCurrent;
    int first, second;
  } cases[] = {
      {BuildObjectType::rectangle, false, Layers::BuildObjectUp, Layers::BuildObjectDown},
      {BuildObjectType::jet, true, Layers::BuildObjectDown, Layers::BuildObjectUp},
      {BuildObjectType::bolt, true, Layers::NonOverlap, Layers::NonOverlap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(BuildObjectTypeName(c.type));
    gc->isCurLayerUp = c.frontCurrent;
    BuildObject* b = Make(c.type);
    auto* state = b->GetComponent<ObjectState>();
    SceneObject* body = b->GetComponent<MainIcon>()->icon->gameObject();
    // The argument decides the look afterwards: false leaves the object unselected, true leaves it
    // selected. The layer changes in the same way for both.
    b->ReverseLayer(false);
    EXPECT_EQ(b->gameObject()->layer(), c.first);
    EXPECT_EQ(body->layer(), c.first);
    EXPECT_EQ(state->nameFunction, "UnselectedView");
    b->ReverseLayer(true);
    EXPECT_EQ(b->gameObject()->layer(), c.second);
    EXPECT_EQ(body->layer(), c.second);
    EXPECT_EQ(state->nameFunction, "SelectedView");
    // A third reversal must give the first layer again, which shows that the call toggles from the
    // object's present layer.
    b->ReverseLayer(true);
    EXPECT_EQ(b->gameObject()->layer(), c.first);
  }
}

TEST_F(ObjectBuilderTest, SetLayerReachesDirectChildrenNotOnNonOverlap) {
  SceneObject* root = scene->CreateObject("root");
  auto* bo = root->AddComponent<BuildObject>();
  // Direct children take the new layer unless they are on NonOverlap. Grandchildren keep theirs in
  // either case, so "deep" stays on BuildObjectUp although its parent changes.
  const struct {
    const char* name;
    int start;
    bool child;  // else a grandchild under the first child
    int expected;
  } parts[] = {
      {"body", Layers::BuildObjectUp, true, Layers::BuildObjectDown},
      {"plain", Layers::DefaultLayer, true, Layers::BuildObjectDown},
      {"frame", Layers::NonOverlap, true, Layers::NonOverlap},
      {"deep", Layers::BuildObjectUp, false, Layers::BuildObjectUp},
      {"deepFixed", Layers::NonOverlap, false, Layers::NonOverlap},
  };
  std::vector<SceneObject*> made;
  for (const auto& p : parts) {
    // Grandchildren are hung under the first object made, so the table has to begin with a direct
    // child. Otherwise front() would be called on an empty vector.
    SceneObject* o = scene->CreateObject(p.name, p.child ? root->transform() : made.front()->transform());
    o->SetLayer(p.start);
    made.push_back(o);
  }
  bo->SetLayer(Layers::DefaultLayer);  // does nothing
  EXPECT_EQ(root->layer(), Layers::DefaultLayer);
  // The root was on DefaultLayer anyway, so this child is what shows that the call changed
  // nothing.
  EXPECT_EQ(made[0]->layer(), Layers::BuildObjectUp);

  bo->SetLayer(Layers::BuildObjectDown);
  EXPECT_EQ(root->layer(), Layers::BuildObjectDown);
  for (size_t i = 0; i < made.size(); ++i) EXPECT_EQ(made[i]->layer(), parts[i].expected) << parts[i].name;
}

TEST_F(ObjectBuilderTest, EverySelectionWritePublishesEvenUnchanged) {
  std::vector<BuildObject*> seen;
  struct Listener {
    std::vector<BuildObject*>* out;
    void On(const std::any& a) {
      if (!a.has_value()) {
        out->push_back(nullptr);
        return;
      }
      out->push_back(std::any_cast<BuildObject*>(a));
    }
  } listener{&seen};
  EventManager::Subscribe(ObjectBuilder::eOnSelectObjectChange, {&listener, &Listener::On});
  // The listener is already subscribed at this point, yet the expected list begins with the
  // explicit writes: building an object does not touch the selection.
  BuildObject* b = Make(BuildObjectType::rectangle);
  ObjectBuilder::SetSelectedObject(b);
  // Writing the same object again has to publish a second event. Listeners therefore cannot take
  // an event as proof that the selection is a different one.
  ObjectBuilder::SetSelectedObject(b);
  ObjectBuilder::SetSelectedObject(nullptr);
  EXPECT_EQ(seen, (std::vector<BuildObject*>{b, b, nullptr}));
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);

  // The selection reads empty once its object is gone.
  ObjectBuilder::SetSelectedObject(b);
  // No write of nullptr follows the destruction. The getter itself has to notice that the object
  // is gone.
  ObjectBuilder::DestroySimpleObject(b);
  EXPECT_EQ(ObjectBuilder::selectedObject(), nullptr);
}

}  // namespace
}  // namespace cw
