// The player's machine for a level: stored when a run starts, rebuilt when the level is opened
// again; a damaged stored machine builds what can be read and is kept under a backup key.
#include <string>
#include <vector>

#include "RecordsFixture.h"
#include "persistence/PlayerSolution.h"
#include "persistence/RectSerialization.h"
#include "platform/ui/UIText.h"
#include "ui/ErrorMessage.h"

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

// A damaged machine under the level's key: what can be read is built, the player is told, and
// the stored text survives the next run under a backup key.
TEST_F(PlayerSolutionTest, ADamagedStoredMachineBuildsWhatCanBeReadAndKeepsTheText) {
  WithAPack();
  BuildSmallMachine();  // block, wheel, bolt: written in that order
  const std::string good = SolutionStorage::Solution2String();
  RectSerialization nan;
  nan.positionX = std::numeric_limits<float>::infinity();
  std::string flipped = good;
  flipped[good.find(',') + 60] ^= 0x01;

  const struct {
    std::string stored;
    size_t built;
    const char* why;
  } cases[] = {
      {good.substr(0, good.size() - 40), 2, "cut short: the bolt is lost"},
      {flipped, 2, "a changed character in the block"},
      {good + "rectangle,@@@:", 3, "a bad item after good ones"},
      {"circle," + good.substr(good.find(',') + 1), 2, "a block record under a wheel"},
      {good + "rectangle," + nan.ToText() + ":", 3, "a value no part can have"},
  };
  const std::string key = "playerSolutionTag12";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    ASSERT_FALSE(SolutionStorage::IsReadable(c.stored));
    PreferenceStore::SetString(key, c.stored);
    PreferenceStore::DeleteKey(SolutionStorage::BackupKey(key));
    ASSERT_TRUE(PreferenceStore::Save());
    ReloadScene();
    Frames(2);
    EXPECT_EQ(All().size(), c.built);
    ErrorMessage* box = ErrorMessage::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->dialog->activeSelf());
    EXPECT_EQ(box->text->text, SolutionStorage::kPartlyUnreadable);
    EXPECT_EQ(StoredOnDisk(SolutionStorage::BackupKey(key), dir / "prefs.db"), c.stored);

    // The next run stores what is on screen (the press also closes the box); the player's text
    // stays under the backup key.
    PlayAndBack();
    EXPECT_TRUE(SolutionStorage::IsReadable(PreferenceStore::GetString(key)));
    EXPECT_EQ(StoredOnDisk(SolutionStorage::BackupKey(key), dir / "prefs.db"), c.stored);
  }
}

}  // namespace
}  // namespace cw
