// Pictures of a level with the tools strip and the toolbars, for a look: tools_build.png
// (build mode, strip open, a block selected), tools_sim.png (the same machine running) and
// tools_build_wide.png (build mode on a 2400 x 1080 phone screen), in the current folder.
#include "ToolbarsFixture.h"
#include "game/GameController.h"
#include "platform/ui/RectTransform.h"

namespace cw {
namespace {

// A valley with a ramp and a loose ball; the strip offers limited blocks, wheels and bolts.
const char* kLevel = R"({
  "cameraPosition": [0, 1, -50],
  "cameraSize": 10,
  "tools": [
    {"type": "rectangle", "countObjects": 4},
    {"type": "circle", "countObjects": 2},
    {"type": "bolt", "countObjects": 3},
    {"type": "motor", "countObjects": 1},
    {"type": "rivet"},
    {"type": "jet", "countObjects": 2}
  ],
  "levelShapes": [
    {"prefabPath": "ground", "position": [-10, -13], "size": [22, 16]},
    {"prefabPath": "ground", "position": [15, -14], "size": [14, 16]},
    {"prefabPath": "plank", "position": [9, 0.5], "rotation": -12},
    {"prefabPath": "looseBall", "position": [12, 2.2]}
  ]
})";

class ToolbarsPictureTest : public ToolbarsFixture {
 protected:
  void SetUp() override {
    levelJson = kLevel;
    ToolbarsFixture::SetUp();
    Wait(1.0f);  // the opening zoom settles
  }

  BuildObject* Make(BuildObjectType type, Vector2 at) {
    InputSystem::instance()->touchPosition(Px(at));
    BuildObject* b = ObjectBuilder::instance()->Build(type);
    if (b) b->gameObject()->SendMessage("UnselectedView");
    return b;
  }

  /// A cart on the ground: a block in front of two bolted wheels on the back layer; the block
  /// ends up selected.
  void BuildCartAndSelectIt() {
    GameController* gc = GameController::instance();
    gc->isCurLayerUp = false;
    Make(BuildObjectType::circle, {-8.0f, -3.3f});
    Make(BuildObjectType::circle, {-5.0f, -3.3f});
    gc->isCurLayerUp = true;
    BuildObject* block = Make(BuildObjectType::rectangle, {-6.5f, -2.6f});
    Make(BuildObjectType::bolt, {-8.0f, -3.3f});
    Make(BuildObjectType::bolt, {-5.0f, -3.3f});
    ASSERT_NE(block, nullptr);
    Frames(2);
    Tap(Px({-6.5f, -2.1f}));
    Wait(1.0f);
    ASSERT_EQ(ObjectBuilder::selectedObject(), block);
  }
};

TEST_F(ToolbarsPictureTest, BuildModeWithTheStripOpenAndABlockSelected) {
  BuildCartAndSelectIt();
  EXPECT_TRUE(Shown("TrashButton"));
  EXPECT_TRUE(Shown("ChainButton"));
  Save("tools_build.png");
}

TEST_F(ToolbarsPictureTest, SimulationWithTheStripAndBuildToolbarAway) {
  BuildCartAndSelectIt();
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
  BuildCartAndSelectIt();
  Save("tools_build_wide.png");
}

}  // namespace
}  // namespace cw
