// The player's machine for a level: stored when a run starts, rebuilt when the level is opened
// again; a damaged stored machine builds what can be read and is kept under a backup key.
#include <chrono>
#include <string>
#include <vector>

#include "content/Screens.h"
#include "RecordsFixture.h"
#include "persistence/PlayerSolution.h"
#include "build/Layers.h"
#include "persistence/RectSerialization.h"
#include "platform/ui/UIText.h"
#include "ui/ErrorMessage.h"

namespace cw {
namespace {

class PlayerSolutionTest : public RecordsFixture {
 protected:
  void SetUp() override {
    RecordsFixture::SetUp();
    GameController::curLevel = 12;  // the screen's level, as the level selection sets it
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
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag12"), "") << "an undo is a change of the machine too";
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

TEST_F(PlayerSolutionTest, AStoredLayerNoPartCanHaveIsReadAsTheCurrentBuildLayer) {
  WithAPack();
  Place(BuildObjectType::rectangle, {0, -3});
  const std::string item = SolutionStorage::Solution2String();
  const size_t cut = item.find(',');
  const struct {
    int32_t stored, read;
  } cases[] = {{12, Layers::BuildObjectUp}, {-3, Layers::BuildObjectUp}, {0, Layers::BuildObjectUp},
               {Layers::BuildObjectDown, Layers::BuildObjectDown}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    auto r = RectSerialization::FromText(item.substr(cut + 1, item.size() - cut - 2));
    ASSERT_TRUE(r.ok());
    r->layer = c.stored;
    PreferenceStore::SetString("playerSolutionTag12", "rectangle," + r->ToText() + ":");
    ReloadScene();
    Frames(2);
    ASSERT_EQ(All().size(), 1u);
    BuildObject* block = All()[0];
    EXPECT_EQ(block->gameObject()->layer(), c.read);
    EXPECT_EQ(BodyOf(block)->layer(), c.read) << "the body meets the ground as a part does";
  }
}

// Level 12 allows two blocks and no jet.
TEST_F(PlayerSolutionTest, ALoadBuildsNoMoreThanTheLevelsToolsAllowAndSaysSo) {
  WithAPack();
  Place(BuildObjectType::rectangle, {0, -3});
  Place(BuildObjectType::jet, {0, 3});
  const std::string two = SolutionStorage::Solution2String();
  std::string stored;
  for (int i = 0; i < 400; ++i) stored += two;
  PreferenceStore::SetString("playerSolutionTag12", stored);
  ReloadScene();
  Frames(2);
  EXPECT_EQ(Machine().size(), 2u);
  for (BuildObject* b : All()) EXPECT_EQ(b->type, BuildObjectType::rectangle);
  ErrorMessage* box = ErrorMessage::instance();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->dialog->activeSelf());
  EXPECT_EQ(box->text->text, SolutionStorage::kOverLimit);
  EXPECT_EQ(PreferenceStore::GetString(SolutionStorage::BackupKey("playerSolutionTag12")), stored);
}

// Values under the level's key that build nothing whole: none opens an empty level in silence,
// each is kept under the backup key with its own type before a run can overwrite it, and the
// box says what happened.
TEST_F(PlayerSolutionTest, AStoredValueThatDoesNotBuildWholeIsKeptAndToldWithItsReason) {
  WithAPack();
  Place(BuildObjectType::rectangle, {0, -3});
  const std::string block = SolutionStorage::Solution2String();
  std::string huge;
  for (size_t i = 0; i <= SolutionStorage::kMaxParts; ++i) huge += block;
  const std::string key = "playerSolutionTag12";
  const struct {
    std::string text;  // empty: an int under the key
    const std::string& said;
    const char* why;
  } cases[] = {
      {"!!!!", SolutionStorage::kUnreadable, "no item separators"},
      {"rectangle,@@@:", SolutionStorage::kUnreadable, "its one item damaged"},
      {std::string(50u << 20, 'A'), SolutionStorage::kTooBig, "50 MB of text"},
      {huge, SolutionStorage::kTooBig, "more parts than any machine may have"},
      {block + "Rectangle,AAAA:", SolutionStorage::kPartlyUnreadable, "a kind the game has not"},
      {block + "jet,@@@:", SolutionStorage::kPartlyUnreadable, "a damaged part of a kind the level has none of"},
      {"", SolutionStorage::kUnreadable, "a row of another type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PreferenceStore::DeleteKey(SolutionStorage::BackupKey(key));
    if (c.text.empty()) PreferenceStore::SetInt(key, 42);
    else PreferenceStore::SetString(key, c.text);
    ASSERT_TRUE(PreferenceStore::Save());
    const auto start = std::chrono::steady_clock::now();
    ReloadScene();
    Frames(2);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20)) << "refused before building";
    ErrorMessage* box = ErrorMessage::instance();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->dialog->activeSelf());
    EXPECT_EQ(box->text->text, c.said);
    if (c.text.empty()) EXPECT_EQ(PreferenceStore::GetInt(SolutionStorage::BackupKey(key)), 42);
    else EXPECT_TRUE(StoredOnDisk(SolutionStorage::BackupKey(key), dir / "prefs.db") == c.text);
    if (c.said != SolutionStorage::kPartlyUnreadable) EXPECT_TRUE(Machine().empty());
  }
}

}  // namespace
}  // namespace cw
