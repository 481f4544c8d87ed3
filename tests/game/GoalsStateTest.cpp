// The goals' sections of the state file: the run clock and the current pack's progress.
#include "app/GameStateSections.h"
#include "app/StateWriter.h"
#include "content/GameState.h"
#include "game/LevelsPackManager.h"
#include "GoalsFixture.h"

namespace cw {
namespace {

class GoalsStateTest : public GoalsFixture {};

TEST_F(GoalsStateTest, ClockAndProgressFollowTheGame) {
  // The sections have to be registered before the first Build, or the state would lack the entries
  // read below.
  GameStateSections::Register();
  nlohmann::json s = StateWriter::Build();
  EXPECT_EQ(s["clock"]["running"], false);
  EXPECT_EQ(s["clock"]["shown"], false);
  EXPECT_EQ(s["progress"]["current"], false) << "no pack chosen yet: the player's first";
  EXPECT_EQ(s["progress"]["levels"][0]["access"], "open");

  GameManager::OnPack(0);
  GameManager::curLevelsPack->SetLastLevel(2);
  GameManager::curLevelsPack->SetLevelTime(2, 31.5f);
  PlayerData::LevelDone(3);
  PressPlayButton();
  // 30 frames are half a second, so the time should read 0.5, and the text is compared up to the
  // seconds' separator because the rest changes by the frame.
  Frames(30);
  s = StateWriter::Build();
  EXPECT_EQ(s["clock"]["running"], true);
  EXPECT_EQ(s["clock"]["shown"], true);
  EXPECT_EQ(s["clock"]["text"].get<std::string>().substr(0, 6), "00:00:");
  EXPECT_NEAR(s["clock"]["time"].get<float>(), 0.5f, 0.05f);

  const nlohmann::json& p = s["progress"];
  EXPECT_EQ(p["pack"], "Pack 1");
  EXPECT_EQ(p["current"], true);
  EXPECT_EQ(p["curLocalLevel"], 3);
  EXPECT_EQ(p["lastOpenedLevel"], 3);
  ASSERT_EQ(p["levels"].size(), 60u) << "the playable levels only";
  // The array starts at 0 and the levels at 1: `levels[1]` is level 2 with the time stored above,
  // while `levels[4]` and `levels[5]` are levels 5 and 6, the last open one and the first closed
  // one.
  EXPECT_EQ(p["levels"][1], (nlohmann::json{{"level", 2}, {"access", "done"}, {"stars", 3}, {"time", 31.5f}}));
  EXPECT_EQ(p["levels"][4]["access"], "open");
  EXPECT_EQ(p["levels"][5]["access"], "close");
  // -1 stands for a level without a stored time.
  EXPECT_EQ(p["levels"][5]["time"], -1);
}

}  // namespace
}  // namespace cw
