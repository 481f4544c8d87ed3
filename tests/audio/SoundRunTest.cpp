// Level 9 played by hand with its reference machine: switch the motor on, push the knob over,
// hold it until the figure is home, let go. What the silent backend heard, in order.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/PlayerData.h"
#include "content/Screens.h"
#include "SoundFixture.h"
#include "content/GameState.h"
#include "mechanisms/MotorRotate.h"
#include "persistence/PlayerSolution.h"
#include "platform/resources/Resources.h"

namespace cw {
namespace {

class SoundRunTest : public SoundFixture {};

TEST_F(SoundRunTest, LevelNinesRunSoundsTheMotorAndTheWinInOrder) {
  std::optional<nlohmann::json> level = Resources::LoadJson("Levels/Level9.json");
  ASSERT_TRUE(level && level->contains("solution"));
  // The machine the player left on level 9 is its reference solution.
  PreferenceStore::SetString(PlayerSolution::Key(9), (*level)["solution"].get<std::string>());
  PreferenceStore::Save();
  PlayerData::packs().front().SetLastLevel(9);
  Screens::SetLaunch(9, false);
  Open("PlayScene");
  Wait(2);
  Press("MotorSwitch0");
  Press("PlayButton");
  Wait(0.5f);
  ASSERT_FALSE(GameController::instance()->isBuildMode);

  // The knob goes over in five steps and is held there.
  const Vector2 knob = Where("Knob");
  const float travel = MotorRotate::instance()->maxShift;
  Move(knob);
  Down(knob);
  for (int i = 1; i <= 5; ++i) Move(knob + Vector2{travel * float(i) / 5, 0});
  for (int i = 0; i < 60 * 20 && !GameController::instance()->isWin; ++i) Move(knob + Vector2{travel, 0});
  ASSERT_TRUE(GameController::instance()->isWin);
  Wait(4);
  Up(knob + Vector2{travel, 0});
  Wait(4);

  const std::vector<std::string> heard = Heard();
  // Each push after the first sets the pitch: 1 + 0.25 x (i/5)^3.
  EXPECT_TRUE(InOrder(heard, {"oneshot ButtonClick", "oneshot StartMotor", "pitch Motor 1.016", "pitch Motor 1.054",
                              "pitch Motor 1.128", "pitch Motor 1.250", "play Motor", "oneshot TaskDone",
                              "stop Music", "oneshot Win", "stop Motor", "oneshot StopMotor", "play Music"}))
      << Join(heard);
  EXPECT_EQ(Count("play Motor"), 1u);
  EXPECT_EQ(Count("oneshot StarGet"), size_t(GameController::instance()->stars));
  EXPECT_EQ(Count("oneshot StarGetInPlay"), size_t(GameController::instance()->stars));

  // The state file carries the same record.
  const nlohmann::json state = GameState::Sound();
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["heard"].size(), AudioSystem::events().size());
  EXPECT_EQ(state["musikActive"], true);
  EXPECT_EQ(state["motorActive"], false);
}

}  // namespace
}  // namespace cw
