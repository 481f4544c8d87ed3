// Pictures of a level with the tools strip and the toolbars, for a look: tools_build.png
// (build mode, strip open, a block selected), tools_wheel.png and tools_bolt.png (a wheel, a
// bolt selected), tools_sim.png (the same machine running) and
// tools_build_wide.png (build mode on a 2400 x 1080 phone screen), in the current folder.
#include "ToolbarsFixture.h"
#include "game/GameController.h"

namespace cw {
namespace {

// The game's car level: two blocks, two wheels, a bolt and a motor on the strip.
constexpr int kCarLevel = 12;

class ToolbarsPictureTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    levelNumber = kCarLevel;
    ToolbarsFixture::SetUp();
    Wait(1.0f);  // the opening zoom settles
  }

  BuildObject* Make(BuildObjectType type, Vector2 at) {
    InputSystem::instance()->touchPosition(Px(at));
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (b) b->gameObject()->SendMessage("UnselectedView");
    return b;
  }

  /// A car behind the figure: a block in front of two wheels on the back layer, a motor on one
  /// axle and a bolt on the other; the block ends up selected.
  void BuildCarAndSelectIt() {
    GameController* gc = GameController::instance();
    gc->isCurLayerUp = false;
    Make(BuildObjectType::circle, {-11.5f, -4.35f});
    Make(BuildObjectType::circle, {-8.5f, -4.35f});
    gc->isCurLayerUp = true;
    BuildObject* block = Make(BuildObjectType::rectangle, {-10, -3.6f});
    Make(BuildObjectType::motor, {-11.5f, -4.35f});
    Make(BuildObjectType::bolt, {-8.5f, -4.35f});
    ASSERT_NE(block, nullptr);
    Frames(2);
    Tap(Px({-10, -3.1f}));
    Wait(1.0f);
    ASSERT_EQ(ObjectBuilder::selectedObject(), block);
  }
};

TEST_F(ToolbarsPictureTest, BuildModeWithTheStripOpenAndABlockSelected) {
  BuildCarAndSelectIt();
  EXPECT_TRUE(Shown("TrashButton"));
  EXPECT_TRUE(Shown("ChainButton"));
  Save("tools_build.png");
}

TEST_F(ToolbarsPictureTest, AWheelAndABoltSelectedKeepTheTrashWhereItWas) {
  BuildCarAndSelectIt();
  const Vector2 trash = Where("TrashButton");
  struct C {
    Vector2 at;
    const char* file;
  };
  // The front wheel (beside the block) and the bolt on the back axle.
  for (const C& c : {C{{-11.5f, -5.0f}, "tools_wheel.png"}, C{{-8.5f, -4.35f}, "tools_bolt.png"}}) {
    Tap(Px({0, -1}));  // the sky: clears the selection
    Tap(Px(c.at));
    Wait(1.0f);
    ASSERT_NE(ObjectBuilder::selectedObject(), nullptr) << c.file;
    EXPECT_TRUE(Shown("TrashButton"));
    EXPECT_NEAR(Where("TrashButton").x, trash.x, 0.5f) << c.file;
    Save(c.file);
  }
}

TEST_F(ToolbarsPictureTest, SimulationWithTheStripAndBuildToolbarAway) {
  BuildCarAndSelectIt();
  Tap("PlayButton");
  ASSERT_FALSE(GameController::instance()->isBuildMode);
  Wait(1.5f);
  Save("tools_sim.png");
}

class ToolbarsWidePictureTest : public ToolbarsPictureTest {
 protected:
  void SetUp() override {
    frame = {2400, 1080};
    ToolbarsPictureTest::SetUp();
  }
};

TEST_F(ToolbarsWidePictureTest, BuildModeOnAPhoneScreen) {
  BuildCarAndSelectIt();
  Save("tools_build_wide.png");
}

}  // namespace
}  // namespace cw
