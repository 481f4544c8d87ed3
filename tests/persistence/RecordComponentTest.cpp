// Object records on real build objects: what each kind writes, what reading puts back, and items
// that cannot be read.
#include <cmath>
#include <cstring>
#include <limits>

#include "RecordsFixture.h"
#include "build/Layers.h"
#include "core/InputSystem.h"
#include "persistence/RecordText.h"
#include "persistence/RectSerialization.h"
#include "persistence/SerializeBolt.h"
#include "persistence/SerializeMotor.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/FixedJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {
namespace {

constexpr const char* kExampleItem =
    "rectangle,AAEAAAD/////AQAAAAAAAAAMAgAAAA9Bc3NlbWJseS1DU2hhcnAFAQAAABFSZWN0U2VyaWFsaXphdGlvbggAAAAJcG9zaXRpb25YCX"
    "Bvc2l0aW9uWQlwb3NpdGlvbloIcm90YXRpb24Gc2NhbGVYBnNjYWxlWQVsYXllcgRpbmR4AAAAAAAAAAALCwsLCwsICAIAAABAP1S/0OIAQZqZIc"
    "EAAAAApHCFQKRwhUAKAAAAAQAAAAs=";
constexpr Vector3 kExampleAt{-0.8290901f, 8.055374f, -10.1f};

class RecordComponentTest : public RecordsFixture {
 protected:
  static SpriteRenderer* SpriteOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon.get(); }
  static float MassOf(BuildObject* b) { return BodyOf(b)->GetComponent<Rigidbody2D>()->mass(); }
  static void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
  }
};

TEST_F(RecordComponentTest, ARealBlockWritesTheExampleItemAndReadsItBack) {
  BuildObject* block = Place(BuildObjectType::rectangle, {0, 0});
  ASSERT_NE(block, nullptr);
  SpriteOf(block)->size = {4.17f, 4.17f};
  block->transform()->SetPosition(kExampleAt);
  ASSERT_EQ(block->gameObject()->layer(), Layers::BuildObjectUp);
  EXPECT_EQ(SolutionStorage::Solution2String(), std::string(kExampleItem) + ":") << "numbered 1, the only object";

  SolutionStorage::ClearSolution();
  BuildObject* back = ObjectBuilder::instance()->Build(std::string(kExampleItem));
  ASSERT_NE(back, nullptr);
  ExpectNear(BodyAt(back), kExampleAt);
  EXPECT_EQ(SpriteOf(back)->size, (Vector2{4.17f, 4.17f}));
  EXPECT_EQ(BodyOf(back)->GetComponent<BoxCollider2D>()->size(), (Vector2{4.17f, 4.17f})) << "collider follows";
  EXPECT_NEAR(MassOf(back), 4.17f * 4.17f * 0.1f, 1e-4f) << "mass follows the area";
  EXPECT_EQ(back->gameObject()->layer(), Layers::BuildObjectUp);
  EXPECT_EQ(back->indx, 1);
  EXPECT_EQ("rectangle," + back->Serialize(), kExampleItem) << "and writes the same text again";
}

// Each part, moved, turned, sized and put on the back layer, then copied: the copy takes all of it.
TEST_F(RecordComponentTest, ACloneCarriesPositionAngleSizeLayerAndIndex) {
  // Resizing is done here by hand, so the source keeps its template mass; the copy weighs by its
  // size: 6 x 0.75 of a 4 x 2 block, a wheel at half scale a quarter.
  const struct {
    BuildObjectType type;
    bool turns;
    float massFactor;
  } kinds[] = {{BuildObjectType::rectangle, true, 4.5f / 8},
               {BuildObjectType::circle, false, 0.25f},
               {BuildObjectType::jet, true, 1}};
  for (const auto& k : kinds) {
    SCOPED_TRACE(BuildObjectTypeName(k.type));
    BuildObject* b = Place(k.type, {-3, 1});
    ASSERT_NE(b, nullptr);
    b->ReverseLayer(false);
    b->transform()->SetPosition({-3.25f, 1.5f, 0.5f});
    if (k.turns) b->transform()->SetRotation(33);
    if (k.type == BuildObjectType::rectangle) SpriteOf(b)->size = {6, 0.75f};
    if (k.type == BuildObjectType::circle) BodyOf(b)->transform()->SetLocalScale({0.5f, 0.5f, 1});
    b->indx = 7;
    const float mass = MassOf(b);

    BuildObject* copy = ObjectBuilder::instance()->BuildClone(b);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, b);
    ExpectNear(BodyAt(copy), BodyAt(b));
    EXPECT_NEAR(Mathf::DeltaAngle(BodyOf(copy)->transform()->eulerZ(), k.turns ? 33.0f : 0.0f), 0, 1e-3f);
    EXPECT_EQ(copy->gameObject()->layer(), Layers::BuildObjectDown);
    EXPECT_EQ(copy->indx, 7);
    EXPECT_EQ(SpriteOf(copy)->size, SpriteOf(b)->size);
    EXPECT_EQ(BodyOf(copy)->transform()->localScale(), BodyOf(b)->transform()->localScale());
    EXPECT_NEAR(MassOf(copy), mass * k.massFactor, 1e-5f);
  }
}

TEST_F(RecordComponentTest, AHalfSizeWheelReadsBackAtHalfScaleAndAQuarterOfTheMass) {
  BuildObject* wheel = Place(BuildObjectType::circle, {2, 2});
  const float fullMass = MassOf(wheel);
  const Vector2 fullSprite = SpriteOf(wheel)->size;
  BodyOf(wheel)->transform()->SetLocalScale({0.5f, 0.5f, 1});
  const std::string item = "circle," + wheel->Serialize();
  SolutionStorage::ClearSolution();

  BuildObject* back = ObjectBuilder::instance()->Build(item);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(BodyOf(back)->transform()->localScale(), (Vector3{0.5f, 0.5f, 1}));
  // Sprites grow with their body's scale here: the scale alone halves the drawn wheel.
  EXPECT_EQ(SpriteOf(back)->size, fullSprite);
  EXPECT_NEAR(SpriteOf(back)->worldSize().x, fullSprite.x * 0.5f, 1e-5f);
  EXPECT_NEAR(MassOf(back), fullMass * 0.25f, 1e-5f);
}

// Every template carries the record its kind is read with, and items of every buildable kind
// come back as the same kind.
TEST_F(RecordComponentTest, EveryTemplateCarriesTheRecordOfItsKind) {
  for (int v = 0; v < kBuildObjectTypeCount; ++v) {
    const auto type = static_cast<BuildObjectType>(v);
    SCOPED_TRACE(BuildObjectTypeName(type));
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (!b) {
      EXPECT_TRUE(ObjectBuilder::instance()->TemplateOf(type).empty()) << "only kinds without template build nothing";
      continue;
    }
    const std::string text = b->Serialize();
    const std::string_view cls = SolutionStorage::RecordClassOf(type);
    if (cls.empty()) {
      EXPECT_EQ(text, "");
      continue;
    }
    auto record = RecordText::Read(text);
    ASSERT_TRUE(record) << record.error().Describe();
    EXPECT_EQ(record->className, cls);
    BuildObject* back = ObjectBuilder::instance()->Build(BuildObjectTypeName(type) + "," + text);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->type, type);
  }
}

// What an item that cannot be read leaves behind: nothing, or the object as the factory built it
// at the pointer, unconnected; the build answers nothing.
TEST_F(RecordComponentTest, ItemsThatCannotBeReadAnswerNothing) {
  BuildObject* block = Place(BuildObjectType::rectangle, {0, 0});
  const std::string rect = block->Serialize();
  SolutionStorage::ClearSolution();
  RectSerialization nan = *RectSerialization::FromText(rect);
  nan.positionY = std::numeric_limits<float>::quiet_NaN();
  RectSerialization huge = *RectSerialization::FromText(rect);
  huge.scaleX = 3e30f;
  std::string flipped = rect;
  flipped[150] = flipped[150] == 'A' ? 'B' : 'A';  // inside the member names

  InputSystem::instance()->touchPosition(Px({5, 3}));
  const struct {
    std::string item;
    bool built;     // an object answers
    bool leftOver;  // an object stays in the scene
    const char* why;
  } cases[] = {
      {"Rectangle," + rect, true, true, "the kind name ignores case"},
      {"rectangle," + rect + ",ignored", true, true, "pieces after the record are ignored"},
      {"rectangle", false, false, "no delimiter"},
      {"gizmo," + rect, false, false, "no such kind"},
      {"gRectangle," + rect, false, false, "a kind without template"},
      {"circle," + rect, false, false, "a block record given to a wheel"},
      {"rectangle,@@@@", false, false, "not Base64"},
      {"rectangle," + flipped, false, false, "broken bytes"},
      {"rectangle," + rect.substr(0, 120), false, false, "cut short"},
      {"rectangle," + nan.ToText(), false, false, "NaN position"},
      {"rectangle," + huge.ToText(), false, false, "a size beyond any level"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    BuildObject* b = ObjectBuilder::instance()->Build(c.item);
    EXPECT_EQ(b != nullptr, c.built);
    const std::vector<BuildObject*> all = All();
    ASSERT_EQ(all.size(), c.leftOver ? 1u : 0u);
    SolutionStorage::ClearSolution();
  }
}

// Connectors name their bodies by index: written joined, read back joined to the same pair once
// the bodies exist; a rivet is fixed, a motor keeps its switch number.
TEST_F(RecordComponentTest, ConnectorsWriteTheirBodiesByIndexAndJoinThemWhenRead) {
  BuildObject* left = Place(BuildObjectType::rectangle, {-8, 0});
  Place(BuildObjectType::rectangle, {8, 0});
  BuildObject* block3 = Place(BuildObjectType::rectangle, {0, 0});
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1, 0.5f});
  BuildObject* rivet = Drop(BuildObjectType::rivet, {-1, 0.5f});
  // Three motors take switches 0, 1 and 2; the first two go again, so the third holds 2.
  BuildObject* spare0 = Drop(BuildObjectType::motor, {-7.5f, 0});
  BuildObject* spare1 = Drop(BuildObjectType::motor, {-7, 0});
  BuildObject* motor = Drop(BuildObjectType::motor, {-8.5f, 0});
  Frames(2);  // the motors start and take their switches
  ObjectBuilder::Destroy(spare0);
  ObjectBuilder::Destroy(spare1);
  ASSERT_EQ(motor->GetComponent<MotorLinks>()->indx, 2);
  ASSERT_TRUE(bolt->GetComponent<Joint>()->IsConnected());
  ASSERT_TRUE(rivet->GetComponent<Joint>()->IsConnected());
  ASSERT_TRUE(motor->GetComponent<Joint>()->IsConnected());

  const std::string solution = SolutionStorage::Solution2String();
  ASSERT_EQ(block3->indx, 3);
  auto boltRecord = SerializeBolt::Read(bolt->Serialize());
  ASSERT_TRUE(boltRecord);
  const std::pair<int, int> pair{boltRecord->from, boltRecord->to};
  EXPECT_TRUE(pair == std::pair(3, 0) || pair == std::pair(0, 3)) << pair.first << "," << pair.second;
  auto motorRecord = SerializeMotor::Read(motor->Serialize());
  ASSERT_TRUE(motorRecord);
  EXPECT_EQ(motorRecord->id, 2);
  EXPECT_TRUE(motorRecord->from == left->indx || motorRecord->to == left->indx);
  const std::vector<std::string> machine = Machine();

  SolutionStorage::ClearSolution();
  ASSERT_TRUE(All().empty());
  SolutionStorage::String2Solution(solution);
  BuildObject* motorBack = AllOf(BuildObjectType::motor).at(0);
  EXPECT_EQ(motorBack->GetComponent<MotorLinks>()->indx, 2) << "before it starts";
  Frames(2);
  EXPECT_EQ(motorBack->GetComponent<MotorLinks>()->indx, 2) << "and claims switch 2 when it does";
  EXPECT_EQ(Machine(), machine);
  const Joint* rivetBack = AllOf(BuildObjectType::rivet).at(0)->GetComponent<Joint>();
  EXPECT_TRUE(rivetBack->isFixed);
  EXPECT_TRUE(rivetBack->fixedJoint);
  EXPECT_FALSE(rivetBack->hinge);
}

TEST_F(RecordComponentTest, AConnectorWrittenUnjoinedIsWrittenWithZerosAndAReadAgainHoldsOneJoint) {
  BuildObject* lone = Place(BuildObjectType::bolt, {3, 3});  // never dropped: joins nothing
  auto record = SerializeBolt::Read(lone->Serialize());
  ASSERT_TRUE(record);
  EXPECT_EQ(record->from, 0);
  EXPECT_EQ(record->to, 0);

  BuildObject* block = Place(BuildObjectType::rectangle, {0, 0});
  BuildObject* bolt = Drop(BuildObjectType::bolt, {1, 0});
  SolutionStorage::Solution2String();
  const std::string text = bolt->Serialize();
  ASSERT_TRUE(bolt->Deserialize(text));
  ASSERT_TRUE(bolt->Deserialize(text));
  EXPECT_EQ(BodyOf(block)->GetComponents<HingeJoint2D>().size() +
                scene->Find("BackgroundPanel")->GetComponents<HingeJoint2D>().size(),
            1u)
      << "a record applied again replaces the joint";
}

}  // namespace
}  // namespace cw
