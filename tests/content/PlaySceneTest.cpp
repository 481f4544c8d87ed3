// The play screen as a player meets it: parts placed, the play button pressed over frames.
#include <string>
#include <vector>

#include "PlaySceneFixture.h"
#include "build/MainIcon.h"
#include "build/ObjectOverlap.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Image.h"
#include "content/screens/PlayScene.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace cw {
namespace {

// Keeps the mode events in the order they arrive, so a test can check both which changes were
// published and that none came twice.
struct ModeEvents {
  std::vector<std::string> seen;
  void OnSimulation() { seen.push_back(GameController::eSimulationMode); }
  void OnBuild() { seen.push_back(GameController::eBuildMode); }
};

// The fixture's TearDown clears the EventManager before the members are destroyed, so no
// subscription outlives the recorder it points to.
class PlaySceneTest : public PlaySceneFixture {
 protected:
  void SetUp() override {
    // Must run before the subscriptions, because it clears the EventManager and would drop them.
    PlaySceneFixture::SetUp();
    EventManager::Subscribe(GameController::eSimulationMode, EventManager::dfnObj(&events, &ModeEvents::OnSimulation));
    EventManager::Subscribe(GameController::eBuildMode, EventManager::dfnObj(&events, &ModeEvents::OnBuild));
  }
  // The moving body belongs to the object of the MainIcon's icon, not to the part's root, so
  // positions and body types are read there. The part must have a MainIcon with its icon set, as
  // nothing here checks for null.
  static SceneObject* BodyOf(BuildObject* b) { return b->GetComponent<MainIcon>()->icon->gameObject(); }
  static Rigidbody2D::BodyType TypeOf(BuildObject* b) {
    return BodyOf(b)->GetComponent<Rigidbody2D>()->bodyType();
  }
  ModeEvents events;
};

TEST_F(PlaySceneTest, HasWhatAPlayScreenNeeds) {
  for (const char* name : {"BackgroundPanel", "Main Camera", "GameController", "ObjectBuilder", "ObjectsHolder",
                           "TouchController", "GUICanvas", "PlayButton", "Ground"})
    EXPECT_NE(scene->Find(name), nullptr) << name;
  GameController* gc = GameController::instance();
  ASSERT_NE(gc, nullptr);
  EXPECT_TRUE(gc->isBuildMode);
  EXPECT_TRUE(gc->inputSystem) << "the input system sits beside the controller";
}

TEST_F(PlaySceneTest, PlayDropsTheMachineAndBuildPutsItBack) {
  BuildObject* block = Place(BuildObjectType::rectangle, {-3, 2});
  BuildObject* wheel = Place(BuildObjectType::circle, {3, 4});
  ASSERT_TRUE(block && wheel);
  Frames(3);
  // These are copies taken before the run; the same objects move during it and are compared with
  // them afterwards.
  const Vector3 blockAt = BodyOf(block)->transform()->position();
  const float blockAngle = BodyOf(block)->transform()->eulerZ();
  const Vector3 wheelAt = BodyOf(wheel)->transform()->position();
  EXPECT_EQ(TypeOf(block), Rigidbody2D::BodyType::Static);

  PressPlayButton();
  GameController* gc = GameController::instance();
  ASSERT_FALSE(gc->isBuildMode);
  EXPECT_EQ(TypeOf(block), Rigidbody2D::BodyType::Dynamic);
  EXPECT_EQ(TypeOf(wheel), Rigidbody2D::BodyType::Dynamic);
  // Sixty frames of 1/60 s make one second of simulated time, in which each part has to drop by
  // more than one unit.
  Frames(60);
  EXPECT_LT(BodyOf(block)->transform()->position().y, blockAt.y - 1) << "the block falls";
  EXPECT_LT(BodyOf(wheel)->transform()->position().y, wheelAt.y - 1) << "the wheel falls";
  EXPECT_GT(BodyOf(block)->transform()->position().y, PlayScene::kGroundTop - 0.1f) << "and lands on the ground";

  PressPlayButton();
  ASSERT_TRUE(gc->isBuildMode);
  // Both parts are checked on all three axes, so a part put back at the wrong depth fails too.
  for (auto [b, at] : {std::pair{block, blockAt}, std::pair{wheel, wheelAt}}) {
    const Vector3 p = BodyOf(b)->transform()->position();
    EXPECT_NEAR(p.x, at.x, 1e-4f);
    EXPECT_NEAR(p.y, at.y, 1e-4f);
    EXPECT_NEAR(p.z, at.z, 1e-4f);
    EXPECT_EQ(TypeOf(b), Rigidbody2D::BodyType::Static);
  }
  // The angles are compared by their shortest difference, so 359.9995 against 0 counts as 0.0005
  // apart and not as almost a full turn.
  EXPECT_NEAR(Mathf::DeltaAngle(BodyOf(block)->transform()->eulerZ(), blockAngle), 0, 1e-3f);
  // Half a second more in build mode: a body still subject to gravity would have sunk by then.
  Frames(30);
  EXPECT_NEAR(BodyOf(block)->transform()->position().y, blockAt.y, 1e-4f) << "static again";
  // Two presses must give exactly two events, in this order.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"eSimulationMode", "eBuildMode"}));
}

TEST_F(PlaySceneTest, APartInErrorKeepsTheScreenInBuildMode) {
  BuildObject* a = Place(BuildObjectType::rectangle, {-3, 0});
  BuildObject* b = Place(BuildObjectType::circle, {3, 0});
  ASSERT_TRUE(a && b);
  // The wheel's placement-error component, as the overlap check leaves it for a wrong position.
  ObjectOverlap* overlap = nullptr;
  {
    // The scope covers only the adding of the component; the pointer is declared outside it
    // because the error is switched on and off later.
    BuildScope build(scene);
    overlap = b->gameObject()->AddComponent<ObjectOverlap>();
  }
  overlap->SetError(true);
  Frames(3);
  PressPlayButton();
  // The refused press has to leave everything as it was: no event published and the sound block
  // still static. Only the selection changes, to the part at fault.
  EXPECT_TRUE(GameController::instance()->isBuildMode);
  EXPECT_TRUE(events.seen.empty());
  EXPECT_EQ(TypeOf(a), Rigidbody2D::BodyType::Static);
  EXPECT_EQ(ObjectBuilder::selectedObject(), b) << "the faulty part is selected";

  overlap->SetError(false);
  PressPlayButton();
  EXPECT_FALSE(GameController::instance()->isBuildMode);
  // The list covers the whole test, so a single entry shows that the first press published
  // nothing.
  EXPECT_EQ(events.seen, (std::vector<std::string>{"eSimulationMode"}));
}

TEST_F(PlaySceneTest, PictureWithEveryPlayerPart) {
  // A block with a bolt, a rivet and a motor on it, a wheel and a jet beside.
  Place(BuildObjectType::rectangle, {-4, 0});
  // The block is centred at x = -4, and the three fasteners stand 1.5 units apart along it.
  Place(BuildObjectType::bolt, {-5.5f, 0});
  Place(BuildObjectType::rivet, {-4, 0});
  Place(BuildObjectType::motor, {-2.5f, 0});
  Place(BuildObjectType::circle, {2, 0});
  Place(BuildObjectType::jet, {6, 0});
  Frames(3);
  Image img = Display::ReadPixels();
  ASSERT_FALSE(img.empty());
  // The path is relative, so the picture lands in the working directory of the test run.
  EXPECT_TRUE(img.SavePng("play_scene.png"));
  // Something other than the panel is drawn where each part stands.
  Camera* cam = Camera::main();
  ASSERT_NE(cam, nullptr);
  const Vector3 panelPx = cam->WorldToScreenPoint({-12, 6, 0});
  // Screen y counts up from the bottom while image rows count down from the top, hence the flip:
  // with a height of 720, y = 200 is row 519.
  const uint8_t* panel = img.at(int(panelPx.x), img.height() - 1 - int(panelPx.y));
  // The block is sampled 0.4 above its centre because the rivet sits at the centre. The bolt and
  // the motor have no sample of their own.
  for (Vector2 at : {Vector2{-4, 0.4f}, Vector2{2, 0}, Vector2{6, 0}}) {
    const Vector3 px = cam->WorldToScreenPoint({at.x, at.y, 0});
    const uint8_t* p = img.at(int(px.x), img.height() - 1 - int(px.y));
    // One differing colour channel is enough.
    EXPECT_TRUE(p[0] != panel[0] || p[1] != panel[1] || p[2] != panel[2]) << at.x;
  }
}

}  // namespace
}  // namespace cw
