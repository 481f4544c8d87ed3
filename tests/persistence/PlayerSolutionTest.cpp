// The player's machine for a level: stored when a run starts, rebuilt when the level is opened
// again; a damaged stored machine builds nothing and stays as it was stored.
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "persistence/PlayerSolution.h"
#include "persistence/RectSerialization.h"

namespace cw {
namespace {

class PlayerSolutionTest : public RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    GameController::curLevel = 12;
  }

  /// A block with a wheel behind it on its axle, as a player would leave it.
  void BuildSmallMachine() {
    Place(BuildObjectType::rectangle, {0, -3});
    GameController::instance()->isCurLayerUp = false;
    Place(BuildObjectType::circle, {1.5f, -3});
    GameController::instance()->isCurLayerUp = true;
    Drop(BuildObjectType::bolt, {1.5f, -3});
    Frames(2);
  }

  /// A run started and stopped with the play button, as the player does it.
  void PlayAndBack() {
    PressPlayButton();
    ASSERT_FALSE(GameController::instance()->isBuildMode);
    Frames(30);
    PressPlayButton();
    ASSERT_TRUE(GameController::instance()->isBuildMode);
    Frames(5);
  }

  /// The store as a fresh start of the game reads it from disk.
  static std::string StoredOnDisk(const std::string& key, const std::string& file) {
    PreferenceStore::Close();
    EXPECT_TRUE(PreferenceStore::Open(file));
    return PreferenceStore::GetString(key);
  }
};

TEST_F(PlayerSolutionTest, TheMachineAtTheStartOfARunIsRebuiltWhenTheLevelOpensAgain) {
  WithAPack();
  BuildSmallMachine();
  const std::vector<std::string> machine = Machine();
  PlayAndBack();
  const std::string stored = PreferenceStore::GetString("playerSolutionTag12");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u) << "written to disk when the run started";
  EXPECT_EQ(StoredOnDisk("playerSolutionTag12", dir / "prefs.db"), stored);

  ReloadScene();
  Frames(2);
  EXPECT_EQ(Machine(), machine);
  EXPECT_TRUE(Interactable("UndoButton")) << "the rebuilt machine is a step after the empty level";
  PressButton("UndoButton");
  EXPECT_TRUE(All().empty());
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag12"), stored) << "undo stores nothing";
}

TEST_F(PlayerSolutionTest, ARestartOpensTheLevelEmptyOnceAndTheMachineComesBackAfter) {
  WithAPack();
  BuildSmallMachine();
  PlayAndBack();
  GameController::showPrevSolution = false;  // the pause dialog's restart
  ReloadScene();
  EXPECT_TRUE(All().empty());
  ReloadScene();
  EXPECT_FALSE(All().empty());
}

TEST_F(PlayerSolutionTest, NothingIsStoredWithoutAPackOrOutsideAPuzzleLevel) {
  BuildSmallMachine();
  PlayAndBack();
  EXPECT_FALSE(PreferenceStore::HasKey("playerSolutionTag12")) << "no pack";
  WithAPack();
  GameController::instance()->isSanboxScene = true;
  PlayAndBack();
  EXPECT_FALSE(PreferenceStore::HasKey("playerSolutionTag12")) << "sandbox";
}

// A damaged machine under the level's key: the level opens without it, the text stays in the
// store exactly as it was, and a machine already in the scene is left alone.
TEST_F(PlayerSolutionTest, ADamagedStoredMachineBuildsNothingAndStaysAsStored) {
  WithAPack();
  BuildSmallMachine();
  const std::string good = SolutionStorage::Solution2String();
  RectSerialization nan;
  nan.positionX = std::numeric_limits<float>::infinity();
  std::string flipped = good;
  flipped[good.find(',') + 60] ^= 0x01;

  const struct {
    std::string stored;
    const char* why;
  } cases[] = {
      {good.substr(0, good.size() - 40), "cut short"},
      {flipped, "a changed character"},
      {good + "rectangle,@@@:", "a bad item after good ones"},
      {"circle," + good.substr(good.find(',') + 1), "a block record under a wheel"},
      {good + "rectangle," + nan.ToText() + ":", "a value no part can have"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_FALSE(SolutionStorage::IsReadable(c.stored));
    PreferenceStore::SetString("playerSolutionTag12", c.stored);
    ASSERT_TRUE(PreferenceStore::Save());
    ReloadScene();
    Frames(2);
    EXPECT_TRUE(All().empty());
    EXPECT_FALSE(Interactable("UndoButton"));
    EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag12"), c.stored);
    EXPECT_EQ(PreferenceStore::pendingCount(), 0u);

    BuildSmallMachine();
    const std::vector<std::string> machine = Machine();
    EXPECT_FALSE(PlayerSolution::LoadLevel(12));
    EXPECT_EQ(Machine(), machine) << "the scene is not cleared for a machine that cannot be read";
    EXPECT_EQ(StoredOnDisk("playerSolutionTag12", dir / "prefs.db"), c.stored);
  }
}

}  // namespace
}  // namespace cw
