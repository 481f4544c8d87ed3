// Every shipped level's reference machine, stored as the player's machine for the level and
// played the way a player gets there (menu, level selection, the level, play), wins; and the
// level check of the command line says the same.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "MenusFixture.h"
#include "game/GameLevel.h"
#include "mechanisms/MotorLinks.h"
#include "mechanisms/MotorRotate.h"
#include "mechanisms/MotorSwitch.h"
#include "persistence/PlayerSolution.h"
#include "platform/ui/RectTransform.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

/// The level check's verdict from the real binary: true when its JSON line says won.
bool CheckSaysWon(int level, const fs::path& data, std::string* output) {
  const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + COGWORK_BINARY +
                          " --headless --scene PlayScene --check --level " + std::to_string(level) + " --data-dir " +
                          data.string() + " 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) output->append(buf, n);
  pclose(p);
  const size_t at = output->rfind("{\"level\"");
  if (at == std::string::npos) return false;
  nlohmann::json j = nlohmann::json::parse(output->substr(at, output->find('\n', at) - at), nullptr, false);
  return j.is_object() && j.value("won", false);
}

class ReferenceMachinesTest : public MenusFixture {
 protected:
  void Tap(Vector2 p) {
    Move(p);
    Down(p);
    Up(p);
  }
};

TEST_F(ReferenceMachinesTest, EveryShippedMachineWinsFromTheMenuAndTheCheckAgrees) {
  int levels = 0;
  while (fs::exists(fs::path(COGWORK_ASSETS_DIR) / (GameLevel::AssetPath(levels + 1) + ".json"))) ++levels;
  ASSERT_GE(levels, 12);
  for (int n = 1; n <= levels; ++n) {
    SCOPED_TRACE(testing::Message() << "level " << n);
    std::string checkOutput;
    const bool checkWon = CheckSaysWon(n, tmp / ("check" + std::to_string(n)), &checkOutput);

    // A player who has reached the level and left the reference machine on it.
    SceneManager::Unload();
    PreferenceStore::DeleteAll();
    PlayerData::Reset();
    std::optional<GameLevel> asset = GameLevel::Load(n);
    ASSERT_TRUE(asset && !asset->solution.empty());
    PlayerData::isTutorial().SetVal(false);
    Store("LevelAccess" + std::to_string(n - 1), 1);
    // Last played there too, so the level selection opens on its page.
    Store("lastOpenedLevelPack 1", n);
    PreferenceStore::SetString(PlayerSolution::Key(n), asset->solution);
    ASSERT_TRUE(PreferenceStore::Save());
    PlayerData::Reset();

    Open("StartScene");
    Press("PlayButton");
    Wait(0.5f);
    ASSERT_EQ(Current(), "LevelsScene");
    // The level's page is brought in with the arrow, as a player would.
    const std::string button = "Level" + std::to_string(n);
    for (int page = 0; page < 5 && !(Where(button).x > Where("ButtonLeft").x && Where(button).x < Where("ButtonRight").x);
         ++page) {
      Press("ButtonRight");
      Wait(0.8f);
    }
    Press(button);
    Wait(1.5f);
    ASSERT_EQ(Current(), "PlayScene");
    GameController* gc = GameController::instance();
    ASSERT_EQ(GameController::curLevel, n);

    Press("PlayButton");
    ASSERT_FALSE(gc->isBuildMode) << "play refused the stored machine";
    // Motor levels: every motor's switch on, then the knob held as far as the level asks.
    const auto knob = nlohmann::json::parse(std::ifstream(fs::path(COGWORK_ASSETS_DIR) / (GameLevel::AssetPath(n) + ".json")))
                          .value("checkKnob", 0.0f);
    if (knob != 0) {
      for (MotorLinks* m : SceneManager::Current()->FindObjectsOfType<MotorLinks>())
        if (MotorSwitch* sw = m->motorSwitch.get(); sw && !m->isActive) Tap(sw->GetComponent<RectTransform>()->screenCenter());
      const Vector2 at = Where("Knob");
      Move(at);
      Down(at);
      Move(at + Vector2{knob * MotorRotate::instance()->maxShift, 0});
    }
    for (int frame = 0; frame < 60 * 60 && !gc->isWin; ++frame) Frames(1);
    EXPECT_TRUE(gc->isWin) << "the stored machine does not win from the menu";
    EXPECT_EQ(checkWon, gc->isWin) << checkOutput;
    if (knob != 0) Up(Where("Knob"));
  }
}

}  // namespace
}  // namespace cw
