/*
 * Exercises the key-value store against real files: typed values, staging and saving, crashes,
 * full and read-only disks, a rival process, damaged files and the choice of data folder. The
 * store is reached through static calls, so a process has one of it, and each fixture or test must
 * close it before the next one starts. To see what was really persisted, tests reopen the store or
 * read the file separately through StoreOnDisk. Cases that need a crash, a private mount or a
 * second process fork a child, whose exit status or fatal signal carries the result back. Player
 * notices are drained with Take before the step whose messages are compared.
 */
#include "platform/store/PreferenceStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/log/PlayerNotices.h"
#include "platform/store/DataPaths.h"
#include "platform/store/FullDiskVfs.h"
#include "platform/store/KillingVfs.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/store/StoreOnDisk.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened reads as an empty
// string, so a caller that needs content has to check for it.
std::string ReadFile(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Key("saved", 3) gives "saved3"; a forked child and its parent arrive at the same names this way.
std::string Key(const char* prefix, int i) {
  std::string k = prefix;
  k += std::to_string(i);
  return k;
}

void WriteFile(const std::string& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

/// Files the store set aside next to `file`.
std::vector<std::string> MovedAside(const std::string& file) {
  std::vector<std::string> out;
  fs::path p(file);
  // For "prefs.db" the prefix is "prefs.db.broken-".
  std::string prefix = p.filename().string() + ".broken-";
  for (auto& e : fs::directory_iterator(p.parent_path())) {
    std::string n = e.path().filename().string();
    // rfind with position 0 is a starts-with test. Journals are left out so that one set-aside
    // store counts as one entry even if its journal lies beside it.
    if (n.rfind(prefix, 0) == 0 && n.find("-journal") == std::string::npos) out.push_back(e.path().string());
  }
  return out;
}

// Gives each test an open store in its own temporary folder.
class PreferenceStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    ASSERT_TRUE(PreferenceStore::Open(file));
  }
  void TearDown() override {
    // Closed here, while the folder still exists: tmp is destroyed only after TearDown.
    PreferenceStore::Close();
    Log::SetQuiet(false);
  }
  // Discards whatever is staged and reads the file again, so call Save first for values that must
  // survive. A failed ASSERT leaves only this helper, not the test that called it.
  void Reopen() {
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file));
  }

  ScopedTempDir tmp;
  // Must stay below tmp: members are initialised in declaration order and this path is built from
  // it.
  std::string file = tmp / "prefs.db";
};

TEST_F(PreferenceStoreTest, ValuesOfEveryTypeSurviveCloseAndReopen) {
  const std::string big(200000, 'x');
  // The explicit length keeps the bytes after the NUL; without it the string would end at "a".
  const std::string withNul("a\0b", 3);
  struct Int { const char* key; int v; };
  struct Float { const char* key; float v; };
  struct Str { const char* key; std::string v; };
  const Int ints[] = {{"zero", 0}, {"neg", -17}, {"min", std::numeric_limits<int>::min()},
                      {"max", std::numeric_limits<int>::max()}};
  const Float floats[] = {{"tenth", 0.1f}, {"negf", -3.25e-7f}, {"huge", 3.0e38f},
                          {"inf", std::numeric_limits<float>::infinity()}};
  const Str strs[] = {{"empty", ""}, {"text", "Привет, world"}, {"nul", withNul}, {"big", big}};

  for (auto& c : ints) PreferenceStore::SetInt(c.key, c.v);
  for (auto& c : floats) PreferenceStore::SetFloat(c.key, c.v);
  for (auto& c : strs) PreferenceStore::SetString(c.key, c.v);
  // Kept out of the table because NaN is unequal even to itself; it is checked with isnan below.
  PreferenceStore::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  ASSERT_TRUE(PreferenceStore::Save());
  Reopen();

  // The fallbacks 99 and "dflt" differ from every stored value, so a lost key cannot pass for one
  // that was read.
  for (auto& c : ints) EXPECT_EQ(PreferenceStore::GetInt(c.key, 99), c.v) << c.key;
  for (auto& c : floats) EXPECT_EQ(PreferenceStore::GetFloat(c.key, 99), c.v) << c.key;
  for (auto& c : strs) EXPECT_EQ(PreferenceStore::GetString(c.key, "dflt"), c.v) << c.key;
  EXPECT_TRUE(std::isnan(PreferenceStore::GetFloat("nan", 1)));
  EXPECT_FALSE(PreferenceStore::HasKey("never set"));
}

TEST_F(PreferenceStoreTest, KeyHoldsOneTypedValueOtherTypesReadDefault) {
  PreferenceStore::SetInt("k", 5);
  EXPECT_TRUE(PreferenceStore::HasKey("k"));
  EXPECT_EQ(PreferenceStore::GetString("k", "d"), "d");
  // The integer 5 is not converted to 5.0: a read of another type gets the caller's default.
  EXPECT_EQ(PreferenceStore::GetFloat("k", 2.5f), 2.5f);
  // Setting a string under the same key replaces the integer, and the saved row must show the new
  // type after reopening.
  PreferenceStore::SetString("k", "now text");
  ASSERT_TRUE(PreferenceStore::Save());
  Reopen();
  EXPECT_EQ(PreferenceStore::GetInt("k", 7), 7);
  EXPECT_EQ(PreferenceStore::GetString("k"), "now text");
}

TEST_F(PreferenceStoreTest, StagedWritesReachTheDiskOnlyOnSave) {
  PreferenceStore::SetInt("kept", 1);
  PreferenceStore::SetInt("gone", 2);
  ASSERT_TRUE(PreferenceStore::Save());

  // One change of each kind is staged: an overwrite, a deletion and a new key.
  PreferenceStore::SetInt("kept", 5);
  PreferenceStore::DeleteKey("gone");
  PreferenceStore::SetString("new", "n");
  // Reads see the staged state at once; the file still holds the last save.
  EXPECT_EQ(PreferenceStore::GetInt("kept"), 5);
  EXPECT_FALSE(PreferenceStore::HasKey("gone"));
  EXPECT_EQ(StoreOnDisk::Value(file, "kept"), "1");
  EXPECT_EQ(StoreOnDisk::Value(file, "gone"), "2");
  // nullopt stands for no row at all, as opposed to a row with an unexpected value.
  EXPECT_EQ(StoreOnDisk::Value(file, "new"), std::nullopt);

  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(StoreOnDisk::Value(file, "kept"), "5");
  EXPECT_EQ(StoreOnDisk::Value(file, "gone"), std::nullopt);
  EXPECT_EQ(StoreOnDisk::Value(file, "new"), "n");
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u);

  // DeleteAll is staged too, and later writes land after it.
  PreferenceStore::DeleteAll();
  PreferenceStore::SetInt("after", 3);
  EXPECT_FALSE(PreferenceStore::HasKey("kept"));
  // The two rows are "kept" and "new", still in the file because DeleteAll has not been saved.
  // After the save only "after" is left.
  EXPECT_EQ(StoreOnDisk::Rows(file), 2);
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(StoreOnDisk::Rows(file), 1);
  EXPECT_EQ(StoreOnDisk::Value(file, "after"), "3");

  // Close drops what was not saved.
  PreferenceStore::SetInt("unsaved", 4);
  // No Save comes before this on purpose, so "unsaved" exists only as a staged write.
  Reopen();
  EXPECT_FALSE(PreferenceStore::HasKey("unsaved"));
  EXPECT_EQ(PreferenceStore::GetInt("after"), 3);
}

TEST_F(PreferenceStoreTest, KeysAndValuesWithSqlTextAreStoredLiterally) {
  const std::vector<std::string> keys = {
      "it's",  "say \"hi\"", "x'); DROP TABLE prefs; --", "' OR '1'='1", "%s%n%d", "", "?1", "a;b\nc",
  };
  // Each key stores the next key as its value, the last one wrapping round to the first, so the
  // awkward text goes through both the key and the value.
  for (size_t i = 0; i < keys.size(); ++i) PreferenceStore::SetString(keys[i], keys[(i + 1) % keys.size()]);
  ASSERT_TRUE(PreferenceStore::Save());
  Reopen();
  EXPECT_EQ(StoreOnDisk::Rows(file), static_cast<long>(keys.size()));
  for (size_t i = 0; i < keys.size(); ++i)
    EXPECT_EQ(PreferenceStore::GetString(keys[i], "missing"), keys[(i + 1) % keys.size()]) << keys[i];
  // If this key were pasted into a statement it would make the condition true for every row.
  // Exactly one row may go: 8 become 7.
  PreferenceStore::DeleteKey("' OR '1'='1");
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(StoreOnDisk::Rows(file), static_cast<long>(keys.size()) - 1);
}

// A child process commits N saves, stages more, and is killed; the parent must find exactly the
// committed values.
TEST_F(PreferenceStoreTest, KilledWriterLosesNothingItCommitted) {
  constexpr int kSaved = 25;
  // An SQLite connection must not be carried across a fork, so the child and the parent each open
  // their own.
  PreferenceStore::Close();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PreferenceStore::Open(file);
    for (int i = 0; i < kSaved; ++i) {
      PreferenceStore::SetInt(Key("saved", i), i * 10);
      PreferenceStore::SetString(Key("text", i), std::string(500, static_cast<char>('a' + i % 26)));
      // _exit ends the child on the spot. Returning from here would let it run the fixture
      // teardown and the remaining tests as a second copy of the runner.
      if (!PreferenceStore::Save()) _exit(3);
    }
    for (int i = 0; i < 50; ++i) PreferenceStore::SetInt(Key("unsaved", i), i);
    // Stages -1 over a committed key. The parent expects saved0 to be 0, so a staged write that
    // leaked into the file would show on an existing key as well as on a new one.
    PreferenceStore::SetInt("saved0", -1);
    // SIGKILL cannot be caught, so no destructor and no Close runs. The exit code after it is
    // reached only if raising the signal failed.
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  ASSERT_TRUE(PreferenceStore::Open(file));
  // Each of the 25 rounds adds one "saved" and one "text" key, which makes 50 rows.
  EXPECT_EQ(StoreOnDisk::Rows(file), 2 * kSaved);
  for (int i = 0; i < kSaved; ++i) {
    EXPECT_EQ(PreferenceStore::GetInt(Key("saved", i), -99), i * 10);
    EXPECT_EQ(PreferenceStore::GetString(Key("text", i)).size(), 500u);
  }
  EXPECT_FALSE(PreferenceStore::HasKey("unsaved0"));
}

// A child saves round after round and is killed just before the n-th file write of round 6 or
// later: inside the journal, inside the database pages, or between saves. Every round must be on
// disk whole or not at all, and the crash must not be mistaken for a broken file.
class KilledInsideCommitTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    PreferenceStore::Close();
    Log::SetQuiet(false);
  }
  ScopedTempDir tmp;
};

// All 300 keys get the same text in a round, and that text names the round, so a file mixing two
// saves cannot match.
TEST_P(KilledInsideCommitTest, EachSaveIsOnDiskWholeOrNotAtAll) {
  constexpr int kKeys = 300;
  const std::string file = tmp / "prefs.db";
  auto text = [](int round) { return "round " + std::to_string(round) + std::string(150, '.'); };
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // Installed after the fork, so the layer exists in the child alone and the parent opens the
    // file in the ordinary way.
    KillingVfs::Install();
    PreferenceStore::Open(file);
    for (int round = 1; round < 100; ++round) {
      for (int i = 0; i < kKeys; ++i) PreferenceStore::SetString(Key("k", i), text(round));
      PreferenceStore::SetInt("round", round);
      // Rounds 1 to 5 are complete before the kill is armed. That is why the parent may demand a
      // round of at least 5.
      if (round == 6) KillingVfs::KillAtWrite(GetParam());
      if (!PreferenceStore::Save()) _exit(3);
    }
    // Reached when all 99 rounds pass without a kill; the parent then fails on the exit status
    // instead of checking a store that was never interrupted.
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_TRUE(MovedAside(file).empty());
  // The stored number tells which round's text every key must hold. A kill before round 6 commits
  // leaves 5 here, and all keys must then read as round 5.
  int round = PreferenceStore::GetInt("round", 0);
  EXPECT_GE(round, 5);
  for (int i = 0; i < kKeys; ++i) ASSERT_EQ(PreferenceStore::GetString(Key("k", i)), text(round)) << i;
}

INSTANTIATE_TEST_SUITE_P(AtWrite, KilledInsideCommitTest, testing::Values(1, 2, 10, 30, 40, 45, 50, 60, 200));

// A full disk: the save fails and says so, what was set stays readable and staged, and the next
// save once there is room writes it all.
TEST_F(PreferenceStoreTest, AFullDiskIsToldAndTheNextSaveWritesWhatWasKept) {
  // Stays the default layer for the rest of the process. With no Full object alive it only
  // forwards calls, so later tests work on ordinary files.
  FullDiskVfs::Install();
  Reopen();  // the connection goes through the layer from now on
  PreferenceStore::SetString("before", "kept");
  ASSERT_TRUE(PreferenceStore::Save());
  PlayerNotices::Take();
  {
    // The fault lasts exactly as long as this scope; the destructor clears it, and the save after
    // the closing brace has room again.
    FullDiskVfs::Full full;
    PreferenceStore::SetString("won", std::string(20000, 'w'));
    EXPECT_FALSE(PreferenceStore::Save());
    PreferenceStore::SetInt("stars", 3);
    EXPECT_FALSE(PreferenceStore::Save());
    // Two saves failed, yet one notice is expected, because the first was still waiting to be
    // taken when the second failed.
    EXPECT_EQ(PlayerNotices::Take(), std::vector<std::string>{PreferenceStore::kDiskFull}) << "once while queued";
    EXPECT_EQ(PreferenceStore::GetInt("stars"), 3);
    // "won" and "stars" are both still staged: a failed save must not clear what it could not
    // write.
    EXPECT_EQ(PreferenceStore::pendingCount(), 2u);
    EXPECT_FALSE(StoreOnDisk::Value(file, "won"));
  }
  PreferenceStore::SetInt("next", 1);
  // Writes the two kept values together with "next", without their being set again.
  EXPECT_TRUE(PreferenceStore::Save());
  EXPECT_TRUE(PlayerNotices::Take().empty());
  Reopen();
  EXPECT_EQ(PreferenceStore::GetString("won").size(), 20000u);
  EXPECT_EQ(PreferenceStore::GetInt("stars"), 3);
  EXPECT_EQ(PreferenceStore::GetString("before"), "kept");
}

// A data folder on a read-only mount, with a store in it and without one: told when the store
// opens (the first screen shows it), and each save fails with its reason. Needs a mount of its
// own (a private mount namespace), so it runs in a child and is skipped where that is refused.
TEST(PreferenceStoreReadOnly, AReadOnlyDataFolderIsToldAtOpenAndAtEverySave) {
  Log::SetQuiet(true);
  ScopedTempDir tmp;
  const std::string full = tmp / "with", empty = tmp / "without";
  fs::create_directories(full);
  fs::create_directories(empty);
  ASSERT_TRUE(PreferenceStore::Open(full + "/prefs.db"));
  PreferenceStore::SetInt("level", 7);
  ASSERT_TRUE(PreferenceStore::Save());
  // Closed before the fork so the child inherits no connection, and before its folder becomes
  // read-only.
  PreferenceStore::Close();
  PlayerNotices::Take();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Making the mounts private keeps the read-only binds below out of the parent's view. Both
    // calls need privileges, and exit code 77 tells the parent to skip the test.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
    // Each folder takes two calls, since Linux ignores the read-only flag on the first bind and
    // applies it only on a remount.
    for (const std::string& dir : {full, empty})
      if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
          mount(nullptr, dir.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
        _exit(77);
    // The child reports through its exit code, as its assertions would not reach the parent's
    // results. Each check owns one bit: 5 means the level was not read (1) and a save succeeded
    // (4). The highest sum is 31, so it cannot be confused with 77.
    int failed = 0;
    PreferenceStore::Open(full + "/prefs.db");
    if (PreferenceStore::GetInt("level") != 7) failed |= 1;
    if (PlayerNotices::Take() != std::vector<std::string>{PreferenceStore::kReadOnlyFolder}) failed |= 2;
    PreferenceStore::SetInt("level", 8);
    if (PreferenceStore::Save()) failed |= 4;
    if (PlayerNotices::Take() != std::vector<std::string>{PreferenceStore::kReadOnly}) failed |= 8;
    PreferenceStore::Close();
    // The second folder holds no store, so opening has nothing to read and cannot create a file,
    // yet the same notice is expected.
    PreferenceStore::Open(empty + "/prefs.db");
    if (PlayerNotices::Take() != std::vector<std::string>{PreferenceStore::kReadOnlyFolder}) failed |= 16;
    PreferenceStore::Close();
    _exit(failed);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no private read-only mount here";
  EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks (bits): " << WEXITSTATUS(status);
  Log::SetQuiet(false);
}

// Two copies of the game on one data folder: the second reads the progress, tells the player it
// cannot save, and its saves fail at once (no wait on the other's lock) until the first stops.
TEST_F(PreferenceStoreTest, ASecondCopySavesNothingWhileTheFirstRuns) {
  PreferenceStore::SetInt("shared", 1);
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Close();
  // Two pipes fix the order without sleeping: the child reports on "ready" once its store is open,
  // then holds it until a byte arrives on "stop".
  int ready[2], stop[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(stop), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PreferenceStore::Open(file);
    char c = 'r';
    if (write(ready[1], &c, 1) != 1) _exit(3);
    if (read(stop[0], &c, 1) != 1) _exit(3);
    PreferenceStore::Close();
    _exit(0);
  }
  char c = 0;
  // Blocks until the child has opened the store, which makes the parent the second copy for
  // certain.
  ASSERT_EQ(read(ready[0], &c, 1), 1);

  PlayerNotices::Take();
  // Open still succeeds for the second copy; only saving is refused.
  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("shared"), 1) << "the progress is still read";
  EXPECT_TRUE(PreferenceStore::lockedByOtherCopy());
  const std::vector<std::string> told = PlayerNotices::Take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("already running"), std::string::npos) << told[0];
  PreferenceStore::SetInt("shared", 2);
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_EQ(PreferenceStore::pendingCount(), 1u) << "kept for a later save";

  // Releases the child, then waits for its exit, so the store is closed over there before the next
  // Save is tried.
  ASSERT_EQ(write(stop[1], "s", 1), 1);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The staged 2 is written by the same open store: no reopening is needed once the other copy has
  // gone.
  EXPECT_TRUE(PreferenceStore::Save()) << "the other copy has stopped";
  EXPECT_FALSE(PreferenceStore::lockedByOtherCopy());
  Reopen();
  EXPECT_EQ(PreferenceStore::GetInt("shared"), 2);
  for (int fd : {ready[0], ready[1], stop[0], stop[1]}) close(fd);
}

// One way to spoil a store file. The maker must leave a non-empty file at the given path and no
// open store behind.
struct BrokenCase {
  const char* name;
  std::function<void(const std::string& file)> make;
  // GoogleTest finds this by argument lookup and prints the case name in place of the raw bytes of
  // the struct.
  friend void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }
};

// SetUp does not open the store here, because each case has to put its damaged file in place
// first.
class BrokenStoreTest : public testing::TestWithParam<BrokenCase> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    PreferenceStore::Close();
    Log::SetQuiet(false);
  }
  ScopedTempDir tmp;
};

TEST_P(BrokenStoreTest, UnreadableFileIsMovedAsideIntactAndAFreshStoreWorks) {
  const std::string file = tmp / "prefs.db";
  GetParam().make(file);
  // Read before Open, which moves the file; these bytes are what the set-aside copy is compared
  // with.
  const std::string original = ReadFile(file);
  ASSERT_FALSE(original.empty());

  PlayerNotices::Take();
  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_NE(Log::LastProblem().find("moved aside"), std::string::npos) << Log::LastProblem();
  auto aside = MovedAside(file);
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), original);
  // The player hears of it, with the name the old file now has.
  const std::vector<std::string> told = PlayerNotices::Take();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("could not be read"), std::string::npos) << told[0];
  EXPECT_NE(told[0].find(fs::path(aside[0]).filename().string()), std::string::npos) << told[0];

  // The truncated, foreign and wrong-column files were all made with a "k0" in them, so finding it
  // would mean old data had reached the fresh store.
  EXPECT_FALSE(PreferenceStore::HasKey("k0"));
  PreferenceStore::SetInt("fresh", 7);
  ASSERT_TRUE(PreferenceStore::Save());
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(file));
  EXPECT_EQ(PreferenceStore::GetInt("fresh"), 7);
  // Still one file: the second open must accept the new store and not set it aside as well.
  EXPECT_EQ(MovedAside(file).size(), 1u);
}

// A fixed seed gives the same bytes on every run. The unsigned arithmetic wraps by definition, and
// the shift takes higher bits, which vary better than the lowest ones in this kind of generator.
void MakeGarbage(const std::string& file) {
  std::string bytes(5000, '\0');
  unsigned x = 12345;
  for (char& c : bytes) c = static_cast<char>((x = x * 1103515245u + 12345u) >> 16);
  WriteFile(file, bytes);
}

// Starts from a genuine store so that the beginning of the file is still valid. The values alone
// take 400 x 300 = 120,000 bytes; a file of just that size would be cut to 80,100, and a larger
// one loses even more from its end.
void MakeTruncated(const std::string& file) {
  PreferenceStore::Open(file);
  for (int i = 0; i < 400; ++i) PreferenceStore::SetString(Key("k", i), std::string(300, 'v'));
  PreferenceStore::Save();
  PreferenceStore::Close();
  fs::resize_file(file, fs::file_size(file) * 2 / 3 + 100);
}

// A sound SQLite database that simply has no prefs table, so being readable by SQLite is not
// enough to be accepted.
void MakeForeignDatabase(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('k0', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// Goes one step further than the foreign database: a prefs table exists and the header numbers are
// set, but its columns are name and data. The table's name alone must not get the file accepted.
void MakeWrongColumns(const std::string& file) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA application_id=1131892838; PRAGMA user_version=1;"
               "CREATE TABLE prefs(name TEXT, data BLOB); INSERT INTO prefs VALUES('k0', 1);",
               nullptr, nullptr, nullptr);
  sqlite3_close(db);
}

// The last argument names each test after its case. GoogleTest wants these names unique and made
// of letters, digits and underscores, so keep to that when adding one.
INSTANTIATE_TEST_SUITE_P(Files, BrokenStoreTest,
                         testing::Values(BrokenCase{"garbage", MakeGarbage}, BrokenCase{"truncated", MakeTruncated},
                                         BrokenCase{"foreign", MakeForeignDatabase},
                                         BrokenCase{"wrongColumns", MakeWrongColumns}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PreferenceStoreFallback, WithoutAUsableFileTheStoreRunsInMemory) {
  ScopedTempDir tmp;
  Log::SetQuiet(true);
  // A folder where the file should be: it cannot be opened, and must not be moved or deleted.
  const std::string file = tmp / "prefs.db";
  fs::create_directories(file);
  // False reports that there is no file behind the store, yet the calls below still work on
  // memory. Save keeps returning false, so nobody takes the values for persisted.
  EXPECT_FALSE(PreferenceStore::Open(file));
  PreferenceStore::SetInt("a", 3);
  EXPECT_EQ(PreferenceStore::GetInt("a"), 3);
  EXPECT_FALSE(PreferenceStore::Save());
  EXPECT_NE(Log::LastProblem().find("memory"), std::string::npos) << Log::LastProblem();
  EXPECT_TRUE(fs::is_directory(file));
  PreferenceStore::Close();
  Log::SetQuiet(false);
}

// The tests change the environment and the data folder, which belong to the whole process, so both
// are recorded first and put back afterwards.
class DataPathsTest : public testing::Test {
 protected:
  void SetUp() override {
    previous_ = DataPaths::DataDir();
    for (const char* v : {"XDG_DATA_HOME", "HOME"}) {
      const char* s = std::getenv(v);
      // nullopt records a variable that was not set, so that TearDown can unset it again.
      env_.push_back(s ? std::optional<std::string>(s) : std::nullopt);
    }
    // A store left open would keep its old path and hide the lazy opening that is tested below.
    PreferenceStore::Close();
  }
  void TearDown() override {
    PreferenceStore::Close();
    // Same order as the list in SetUp, because env_ is matched by position.
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    for (size_t i = 0; i < 2; ++i) {
      if (env_[i]) setenv(names[i], env_[i]->c_str(), 1);
      else unsetenv(names[i]);
    }
    DataPaths::SetDataDir(previous_);
  }
  ScopedTempDir tmp;

 private:
  std::string previous_;
  std::vector<std::optional<std::string>> env_;
};

TEST_F(DataPathsTest, DefaultFolderFollowsXdgThenHome) {
  // Both variables are set at first, so the first check proves that XDG_DATA_HOME wins over HOME.
  setenv("HOME", (tmp / "home").c_str(), 1);
  setenv("XDG_DATA_HOME", (tmp / "xdg").c_str(), 1);
  EXPECT_EQ(DataPaths::DefaultDir(), tmp / "xdg/cogwork");
  // A relative XDG_DATA_HOME is not valid and is ignored.
  setenv("XDG_DATA_HOME", "relative/dir", 1);
  EXPECT_EQ(DataPaths::DefaultDir(), tmp / "home/.local/share/cogwork");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataPaths::DefaultDir(), tmp / "home/.local/share/cogwork");

  // HOME still points into the temporary folder, so the directory expected to exist below is not
  // made in the user's real one.
  DataPaths::SetDataDir("");
  EXPECT_EQ(DataPaths::DataDir(), tmp / "home/.local/share/cogwork");
  EXPECT_TRUE(fs::is_directory(tmp / "home/.local/share/cogwork"));
}

TEST_F(DataPathsTest, StoreOpensLazilyInTheDataFolder) {
  DataPaths::SetDataDir(tmp / "data/nested");
  // Nothing has called Open: this first write has to open the store, in a nested folder that did
  // not exist before the test.
  PreferenceStore::SetInt("lazy", 1);
  EXPECT_EQ(PreferenceStore::path(), tmp / "data/nested/prefs.db");
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(StoreOnDisk::Value(tmp / "data/nested/prefs.db", "lazy"), "1");
}

}  // namespace
}  // namespace cw
