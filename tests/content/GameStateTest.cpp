// The game's sections of the state file, read from the real PlayScene.
#include "content/Screens.h"
#include "PlaySceneFixture.h"
#include "app/GameStateSections.h"
#include "app/StateWriter.h"
#include "build/Layers.h"
#include "content/GameState.h"

namespace cw {
namespace {

// Arranges a scene, builds the state as JSON and compares its keys. One test places two parts,
// selects one, and reads the state in build mode and again after the play button; the other calls
// GameState::Build directly on an empty scene, without registering sections. The level is set in
// the constructor because SetUp, which runs later, hands launch over before it loads the screen.
class GameStateTest : public PlaySceneFixture {
 protected:
  GameStateTest() { launch.level = 7; }  // the level the level selection hands on
};

TEST_F(GameStateTest, SectionsFollowTheGame) {
  GameStateSections::Register();
  BuildObject* block = Place(BuildObjectType::rectangle, {-3, 2});
  Place(BuildObjectType::circle, {3, 2});
  ASSERT_NE(block, nullptr);
  // Differs from the part's place in the list, so the checks below tell indx (4) from the
  // selection's index (0).
  block->indx = 4;
  ObjectBuilder::SetSelectedObject(block);
  Frames(1);

  nlohmann::json s = StateWriter::Build();
  EXPECT_EQ(s["isBuildMode"], true);
  EXPECT_EQ(s["isWin"], false);
  EXPECT_EQ(s["stars"], 0);
  EXPECT_EQ(s["curLevel"], 7);
  ASSERT_TRUE(s["buildObjects"].is_array());
  ASSERT_EQ(s["buildObjects"].size(), 2u);
  // Refers into s, so it must not be used once s is assigned again after the play press.
  const nlohmann::json& b = s["buildObjects"][0];
  EXPECT_EQ(b["kind"], "rectangle");
  EXPECT_EQ(b["indx"], 4);
  EXPECT_FLOAT_EQ(b["root"]["x"].get<float>(), -3);
  EXPECT_FLOAT_EQ(b["root"]["y"].get<float>(), 2);
  EXPECT_TRUE(b["root"].contains("z"));
  EXPECT_EQ(b["body"]["type"], "static");
  EXPECT_TRUE(b["body"].contains("angle"));
  EXPECT_TRUE(b["layer"] == Layers::BuildObjectUp || b["layer"] == Layers::BuildObjectDown);
  EXPECT_TRUE(b["view"].is_string());
  EXPECT_EQ(b["error"], false);
  EXPECT_EQ(s["buildObjects"][1]["kind"], "circle");
  EXPECT_EQ(s["selectedObject"]["index"], 0);
  EXPECT_EQ(s["selectedObject"]["kind"], "rectangle");

  PressPlayButton();
  s = StateWriter::Build();
  EXPECT_EQ(s["isBuildMode"], false);
  EXPECT_EQ(s["buildObjects"][0]["body"]["type"], "dynamic");
  EXPECT_FALSE(s.contains("selectedObject")) << "the run clears the selection";
}

TEST_F(GameStateTest, AnEmptySceneGivesOnlyWhatItHas) {
  SceneManager::SetEmpty();
  nlohmann::json s = GameState::Build();
  // Asked with contains, since operator[] on a non-const json would add a missing key as null.
  EXPECT_FALSE(s.contains("isBuildMode"));
  EXPECT_FALSE(s.contains("selectedObject"));
  EXPECT_EQ(s["buildObjects"], nlohmann::json::array());
  EXPECT_TRUE(s.contains("curLevel"));
}

}  // namespace
}  // namespace cw
