// The player's progress on a real store: the opening rule, solved levels, best times, the stored
// keys, and the cloud record in and out.
#include <optional>
#include <string>
#include <vector>

#include "game/LevelsPackManager.h"
#include "game/ProgressRecord.h"
#include "persistence/LevelsSerialize.h"
#include "persistence/RecordText.h"
#include "platform/store/StoreOnDisk.h"
#include "ProgressFixture.h"

namespace cw {
namespace {

using A = LevelAccessType;

// Runs the progress code against a real store file and checks each result twice where it matters:
// in the pack held in memory and in the file itself. Progress, the pack in play and the store are
// shared static state, so every test relies on the fixture's fresh start and changes that state
// step by step. Levels are numbered from 1 in calls such as GetLevelAccess, but from 0 in `levels`
// and in the LevelAccess, LevelStars and LevelTime keys.
class ProgressTest : public ProgressFixture {
 protected:
  /// Access of levels 1..n as a compact string: c, o, d.
  static std::string Accesses(int n) {
    std::string s;
    // The access value itself picks the letter, so "cod" must keep the order of the stored
    // numbers: 0 closed, 1 open, 2 done.
    for (int i = 1; i <= n; ++i) s += "cod"[int(Pack().GetLevelAccess(i))];
    return s;
  }
  // Reads the file instead of asking PreferenceStore, so a value that was set but not yet saved
  // does not pass for a stored one. A key that is absent gives nullopt.
  std::optional<std::string> OnDisk(const std::string& key) const { return StoreOnDisk::Value(file, key); }
};

TEST_F(ProgressTest, FirstStartOpensFourLevelsAndSavesThem) {
  LevelsPackManager& p = Pack();
  EXPECT_EQ(p.packsName, "Pack 1");
  EXPECT_EQ(p.levels.size(), 256u);
  // The pack holds 256 level entries, but only the first 60 can be played.
  EXPECT_EQ(p.lastLevel, 60);
  EXPECT_EQ(Accesses(8), "oooocccc");
  for (int n = 0; n < 4; ++n) EXPECT_EQ(OnDisk("LevelAccess" + std::to_string(n)), "1") << n;
  // Level 5 is still closed, and a closed level gets no key on the first start.
  EXPECT_EQ(OnDisk("LevelAccess4"), std::nullopt);
  EXPECT_EQ(p.GetLastLevel(), 1);
  // -1 stands for "no time yet"; 0 is not used for that.
  EXPECT_EQ(p.GetLevelTime(1), -1);
  // The settings read their defaults.
  EXPECT_TRUE(PlayerData::isMusik().val());
  EXPECT_TRUE(PlayerData::isSound().val());
  EXPECT_TRUE(PlayerData::isTutorial().val());
  EXPECT_TRUE(PlayerData::disableGPS().val());
  EXPECT_EQ(PlayerData::totalPlayTime().val(), 0);
}

TEST_F(ProgressTest, SolvingLevelsAsAPlayerDoes) {
  struct Step {
    int level, stars;
    int next;             // returned and stored as the position
    const char* access;   // levels 1..8 afterwards
    int starsAfter;       // of the solved level
  };
  // The steps build on each other, so their order matters. After level 2 is solved, 1, 3, 4 and 5
  // are the four open levels; solving 1 adds 6, and solving 5 adds 7. Solving level 2 a second
  // time opens nothing.
  const Step steps[] = {
      {2, 3, 3, "odooocccc", 3},  // level 1 still open: level 5 opens
      {2, 1, 3, "odooocccc", 3},  // solving again with fewer stars keeps the best
      {1, 0, 2, "ddooooccc", 0},
      {5, 2, 6, "ddoodoocc", 2},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "level " << s.level << " with " << s.stars << " stars");
    // LevelDone moves the position on to the next level, so the level to solve has to be chosen
    // again for each step.
    Play(s.level);
    EXPECT_EQ(PlayerData::LevelDone(s.stars), s.next);
    EXPECT_EQ(Pack().nextLevel, s.next);
    EXPECT_EQ(Pack().curLocalLevel, s.next);
    EXPECT_EQ(Accesses(9), s.access);
    EXPECT_EQ(Pack().GetLevelStars(s.level), s.starsAfter);
    // The key ends in the pack's name, "Pack 1", so renaming the pack would lose the stored
    // position.
    EXPECT_EQ(OnDisk("lastOpenedLevelPack 1"), std::to_string(s.next)) << "saved at once";
    EXPECT_EQ(OnDisk("LevelAccess" + std::to_string(s.level - 1)), "2");
  }
  // Level 2's stars: the later solve with 1 star did not overwrite the 3 on disk either.
  EXPECT_EQ(OnDisk("LevelStars1"), "3");

  // Everything comes back on the next start.
  Restart();
  EXPECT_EQ(Accesses(9), "ddoodoocc");
  EXPECT_EQ(Pack().GetLevelStars(2), 3);
  EXPECT_EQ(Pack().GetLastLevel(), 6);
}

TEST_F(ProgressTest, TheLastPlayableLevelStaysTheNextAndTheRuleLooksPastIt) {
  // 58 levels solved: the rule keeps four open, the last beyond the 60 playable ones.
  for (int n = 1; n <= 58; ++n) Pack().levels[size_t(n - 1)].SetAccess(A::done, false);
  // The levels were marked done directly, not through LevelDone, so the opening rule is run by
  // hand. With 1 to 58 done it opens 59, 60, 61 and 62.
  Pack().UpdateOpenedLevels();
  EXPECT_EQ(Pack().GetLevelAccess(59), A::open);
  EXPECT_EQ(Pack().GetLevelAccess(62), A::open);
  EXPECT_EQ(Pack().GetLevelAccess(63), A::close);
  Play(60);
  // The next level would be 61, past the last playable one, so the position stays at 60. The rule
  // still counts level 60 as done and opens 63 to keep four open: 59, 61, 62 and 63.
  EXPECT_EQ(PlayerData::LevelDone(1), 60);
  EXPECT_EQ(Pack().GetLevelAccess(63), A::open);
  EXPECT_EQ(Pack().GetLastLevel(), 60);
}

TEST_F(ProgressTest, NoCurrentLevelRecordsNothing) {
  Log::SetQuiet(true);
  // 0 is the answer for "nothing recorded"; it cannot be mistaken for a level, as those start at
  // 1.
  EXPECT_EQ(PlayerData::LevelDone(3), 0) << "no pack";
  GameManager::OnPack(0);
  EXPECT_EQ(PlayerData::LevelDone(3), 0) << "no level chosen";
  GameManager::OnPack(5);
  EXPECT_EQ(GameManager::curLevelsPack, &Pack()) << "a pack that does not exist changes nothing";
  EXPECT_EQ(Accesses(5), "ooooc");
  EXPECT_EQ(Pack().GetLastLevel(), 1);
}

TEST_F(ProgressTest, OnlyABetterPositiveTimeIsKept) {
  struct Case {
    float value, expected;
  };
  // All cases go to the same level in turn, so each expected value is the best time so far, not
  // just the outcome of its own row.
  const Case cases[] = {
      {0, -1},      // a run of 0 s is not a time
      {-4, -1},     // nor a negative one
      {42.5f, 42.5f},
      {50, 42.5f},  // slower
      {42.5f, 42.5f},
      {30.25f, 30.25f},
  };
  for (const Case& c : cases) {
    Pack().SetLevelTime(3, c.value);
    EXPECT_FLOAT_EQ(Pack().GetLevelTime(3), c.expected) << c.value;
  }
  // 30.25 has an exact binary form, so its text can be compared literally.
  EXPECT_EQ(OnDisk("LevelTime2"), "30.25") << "stored under number 2 and saved at once";
  EXPECT_EQ(Pack().GetLevelTime(4), -1);
}

TEST_F(ProgressTest, DamagedStoredValuesReadAsDefaults) {
  Log::SetQuiet(true);
  // A valid value among the damaged ones: level 1 must still read as done, which shows that bad
  // keys do not spoil their neighbours. Number 5 in the keys below is level 6.
  PreferenceStore::SetInt("LevelAccess0", 2);
  PreferenceStore::SetInt("LevelAccess5", 9);
  PreferenceStore::SetInt("LevelStars5", -3);
  PreferenceStore::SetString("LevelTime5", "not a float");
  PreferenceStore::Save();
  // The values went straight into the store, past the progress in memory, so that progress is
  // dropped and read again.
  Restart();
  EXPECT_EQ(Accesses(7), "doooocc") << "a bad access reads as closed";
  EXPECT_EQ(Pack().GetLevelStars(6), 0);
  EXPECT_EQ(Pack().GetLevelTime(6), -1) << "a key of another type is no time";
}

// --- the cloud record

class CloudRecordTest : public ProgressTest {
 protected:
  // Access is stored as a plain number, so a caller can pass a value outside the enum, such as
  // A(7), to make a bad entry.
  static PlayerLevelSerialize Entry(A access, int stars, float time, std::string solution = "") {
    PlayerLevelSerialize e;
    e.access = int32_t(access);
    e.stars = stars;
    e.bestTime = time;
    e.solution = std::move(solution);
    return e;
  }
  // Unlike the other level keys, this one carries the level number itself: level 7 is
  // playerSolutionTag7.
  static std::string Solution(int level) { return PreferenceStore::GetString("playerSolutionTag" + std::to_string(level), ""); }
};

TEST_F(CloudRecordTest, RoundTripThroughTheRecordText) {
  Play(1);
  PlayerData::LevelDone(2);
  Pack().SetLevelTime(1, 12.5f);
  PreferenceStore::SetString("playerSolutionTag1", "rectangle,AAEAAAD/////AQAAAAAAAAAM:");
  PreferenceStore::Save();

  const std::string text = ProgressRecord::Serialize();
  ASSERT_FALSE(text.empty());
  auto back = LevelsSerialize::FromText(text);
  ASSERT_TRUE(back.ok()) << back.error().Describe();
  // The record covers the whole pack, including closed levels and those past the 60 playable ones.
  ASSERT_EQ(back->playerLevels.size(), 256u);
  const auto& first = back->playerLevels[0];
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->access, 2);
  EXPECT_EQ(first->stars, 2);
  EXPECT_FLOAT_EQ(first->bestTime, 12.5f);
  EXPECT_EQ(first->solution, "rectangle,AAEAAAD/////AQAAAAAAAAAM:");
  EXPECT_EQ(back->playerLevels[1]->access, 1);
  EXPECT_EQ(back->playerLevels[1]->bestTime, -1);
  EXPECT_EQ(back->playerLevels[1]->solution, "");
  EXPECT_EQ(back->playerLevels[200]->access, 0);

  // On another device with a fresh store the text brings the same progress.
  PreferenceStore::Close();
  ScopedTempDir other;
  ASSERT_TRUE(PreferenceStore::Open(other / "prefs.db"));
  // Reset follows the opening of the second store, so progress is read from that one and nothing
  // from the first device lingers in memory.
  PlayerData::Reset();
  ASSERT_TRUE(ProgressRecord::Deserialize(text));
  EXPECT_EQ(Accesses(6), "dooooc") << "level 1 done; the rule keeps four open";
  EXPECT_EQ(Pack().GetLevelStars(1), 2);
  EXPECT_FLOAT_EQ(Pack().GetLevelTime(1), 12.5f);
  EXPECT_EQ(Solution(1), "rectangle,AAEAAAD/////AQAAAAAAAAAM:");
  EXPECT_EQ(ProgressRecord::Serialize(), text) << "the same progress writes the same text";
  // `other` goes out of scope when this body ends, before TearDown runs, so the store in it is
  // closed first.
  PreferenceStore::Close();
}

TEST_F(CloudRecordTest, MergeOnlyRaisesProgressButTakesTheRecordsSolutions) {
  // Local: level 7 done with 3 stars in 20 s and a machine; level 8 open with a slow time.
  LevelData& l7 = Pack().levels[6];
  l7.SetAccess(A::done);
  l7.SetStars(3);
  l7.SetTime(20);
  Pack().levels[7].SetAccess(A::open);
  Pack().levels[7].SetTime(90);
  PreferenceStore::SetString("playerSolutionTag7", "local7");
  PreferenceStore::SetString("playerSolutionTag8", "local8");
  PreferenceStore::Save();

  struct Case {
    const char* what;
    size_t entry;
    PlayerLevelSerialize record;
    A access;
    int stars;
    float time;
    const char* solution;
  };
  // The last five fields are the local state expected after the merge. A refused entry is dropped
  // whole: where the record has solution "x", no part of it arrives, not even the solution.
  const Case cases[] = {
      {"record says open: local done stays", 6, Entry(A::open, 1, 30, ""), A::done, 3, 20, "local7"},
      {"better time and more stars rise", 7, Entry(A::done, 2, 42.5f, "cloud8"), A::done, 2, 42.5f, "cloud8"},
      {"a time with none local is taken", 9, Entry(A::open, 0, 42.5f), A::open, 0, 42.5f, ""},
      {"a zero or negative time is not", 10, Entry(A::close, 0, -1), A::close, 0, -1, ""},
      {"a bad access: the level is refused", 11, Entry(A(7), 1, -1), A::close, 0, -1, ""},
      {"a million stars: no level gives them, refused", 12, Entry(A::done, 1000000, -1, "x"), A::close, 0, -1, ""},
      {"fewer than none: refused", 13, Entry(A::open, -5, -1), A::close, 0, -1, ""},
      {"a time below a frame: refused", 5, Entry(A::done, 3, 1e-30f, "x"), A::close, 0, -1, ""},
      {"a level beyond the pack: refused", 60, Entry(A::done, 3, 30, "x"), A::close, 0, -1, ""},
  };
  LevelsSerialize record;
  // 61 entries reach index 60, which is level 61, the first past the playable ones. Entries not
  // filled below stay empty.
  record.playerLevels.resize(61);
  for (const Case& c : cases) record.playerLevels[c.entry] = c.record;
  // Entry 4 is a null element: it says nothing about level 5.
  Log::SetQuiet(true);
  ProgressRecord::Merge(Pack(), record);

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int level = int(c.entry) + 1;
    EXPECT_EQ(Pack().GetLevelAccess(level), c.access);
    EXPECT_EQ(Pack().GetLevelStars(level), c.stars);
    EXPECT_FLOAT_EQ(Pack().GetLevelTime(level), c.time);
    EXPECT_EQ(Solution(level), c.solution);
  }
  // Stored in one save: all on disk.
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u);
  EXPECT_EQ(OnDisk("playerSolutionTag8"), "cloud8");
  EXPECT_EQ(OnDisk("playerSolutionTag8.backup"), "local8") << "the machine it replaced is kept";
  EXPECT_EQ(OnDisk("LevelAccess7"), "2");
  // Level 10 is open only because the record says so. Level 5, with its null entry, stays closed,
  // since 1 to 4 already make four open levels.
  EXPECT_EQ(Accesses(14), "ooooccddcocccc");
}

TEST_F(CloudRecordTest, AShortRecordMergesOnlyTheEntriesItHas) {
  LevelsSerialize record;
  record.playerLevels = {Entry(A::done, 1, 5), Entry(A::done, 2, 6)};
  auto text = record.ToText();
  ASSERT_TRUE(text.ok());
  ASSERT_TRUE(ProgressRecord::Deserialize(*text));
  // Levels 1 and 2 come from the record; 3 and 4 were open already, and the rule adds 5 and 6.
  EXPECT_EQ(Accesses(7), "ddooooc");
  EXPECT_FLOAT_EQ(Pack().GetLevelTime(2), 6);
}

TEST_F(CloudRecordTest, ABadTextMergesNothing) {
  Log::SetQuiet(true);
  // A marker: the good record would raise level 1 to 3 stars, so a partial merge of its cut text
  // would show.
  Pack().levels[0].SetStars(2);
  LevelsSerialize record;
  record.playerLevels = {Entry(A::done, 3, 5)};
  std::string good = *record.ToText();
  // The texts fail at different depths: empty, not base64, base64 of too little data, a real
  // record cut in half, and a complete record of another class.
  const std::string cases[] = {"", "not base64!", "AAEAAAD/////AQAAAAAAAAAM", good.substr(0, good.size() / 2),
                               *RecordText::Write(RecordText::Make("CustomLevel"))};
  for (const std::string& text : cases) {
    EXPECT_FALSE(ProgressRecord::Deserialize(text)) << text;
  }
  EXPECT_EQ(Accesses(5), "ooooc");
  EXPECT_EQ(Pack().GetLevelStars(1), 2);
  // The reason is still recorded while the log is quiet.
  EXPECT_FALSE(Log::LastProblem().empty());
}

}  // namespace
}  // namespace cw
