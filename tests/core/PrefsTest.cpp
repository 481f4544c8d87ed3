/*
 * Checks how the three preference wrappers read, write, save and publish a value kept in the
 * PreferenceStore. Each test works on a store file in its own temporary directory, and reads the
 * file or reopens the store to tell saved values from those merely set. The wrappers differ: an
 * int is saved and published on each set, a string is saved only, and a bool does neither.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "core/BoolPrefs.h"
#include "core/EventManager.h"
#include "core/IntPrefs.h"
#include "core/StringPrefs.h"
#include "platform/log/Log.h"
#include "platform/store/PreferenceStore.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/store/StoreOnDisk.h"

namespace cw {
namespace {

// Records each published int along with what the store held under key at that moment, which shows
// whether the write came before the event. key must be set for the second list to mean anything;
// -1 marks a missing value.
struct Listener {
  std::vector<int> got;
  std::vector<int> storedWhenCalled;
  std::string key;
  void On(const std::any& a) {
    got.push_back(std::any_cast<int>(a));
    storedWhenCalled.push_back(PreferenceStore::GetInt(key, -1));
  }
};

class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetQuiet(true);
    EventManager::Clear();
    ASSERT_TRUE(PreferenceStore::Open(file));
  }
  void TearDown() override {
    EventManager::Clear();
    PreferenceStore::Close();
    Log::SetQuiet(false);
  }
  // Continues on the same file, so a value read afterwards has come back from disk.
  void Reopen() {
    PreferenceStore::Close();
    ASSERT_TRUE(PreferenceStore::Open(file));
  }

  ScopedTempDir tmp;
  // Must stay below tmp: members are initialised in order of declaration, and this path is built
  // from the directory.
  std::string file = tmp / "prefs.db";
};

TEST_F(PrefsTest, BoolPrefsIsTrueOnlyForMissingOrOne) {
  struct Case {
    const char* what;
    void (*store)();
    bool expected;
  };
  const Case cases[] = {
      {"missing", [] {}, true},
      {"1", [] { PreferenceStore::SetInt("isMusik", 1); }, true},
      {"0", [] { PreferenceStore::SetInt("isMusik", 0); }, false},
      {"2", [] { PreferenceStore::SetInt("isMusik", 2); }, false},
      {"-1", [] { PreferenceStore::SetInt("isMusik", -1); }, false},
      // Not an int: the int read gives its default, 1.
      {"string \"0\"", [] { PreferenceStore::SetString("isMusik", "0"); }, true},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty store; without this the value of the case before would
    // remain.
    PreferenceStore::DeleteAll();
    c.store();
    // A new object for each case, since an existing one keeps the value it has read.
    EXPECT_EQ(BoolPrefs("isMusik").val(), c.expected) << c.what;
  }
}

TEST_F(PrefsTest, BoolPrefsWritesOneOrZeroWithoutSavingOrPublishing) {
  Listener l;
  EventManager::Subscribe("eisSound", EventManager::dfnObj(&l, &Listener::On));
  BoolPrefs b("isSound");
  b.SetVal(false);
  EXPECT_FALSE(b.val());
  // The default 7 is neither 0 nor 1, so a value that was never written would show up.
  EXPECT_EQ(PreferenceStore::GetInt("isSound", 7), 0);
  b.SetVal(true);
  EXPECT_EQ(PreferenceStore::GetInt("isSound", 7), 1);
  b.SetVal(false);
  // The store already answers with the new value while the file has no entry yet, so setting a
  // bool does not save it.
  EXPECT_EQ(StoreOnDisk::Value(file, "isSound"), std::nullopt);
  EXPECT_TRUE(l.got.empty());
  // Someone else's save carries it.
  ASSERT_TRUE(PreferenceStore::Save());
  EXPECT_EQ(StoreOnDisk::Value(file, "isSound"), "0");
}

TEST_F(PrefsTest, IntPrefsPublishesAndSavesOnEverySetEvenUnchanged) {
  const std::string tag = "lastOpenedLevelPack 1";
  Listener l;
  l.key = tag;
  EventManager::Subscribe("e" + tag, EventManager::dfnObj(&l, &Listener::On));
  IntPrefs p(tag, 1);
  ASSERT_EQ(p.val(), 1);
  // Constructing the wrapper and reading its default must not write the key.
  ASSERT_FALSE(PreferenceStore::HasKey(tag));

  p.SetVal(1);  // the value it already has
  EXPECT_EQ(l.got, std::vector<int>{1});
  // Published after the write: a listener reading the store sees the new value.
  EXPECT_EQ(l.storedWhenCalled, std::vector<int>{1});
  Reopen();
  EXPECT_EQ(PreferenceStore::GetInt(tag, -1), 1);

  p.SetVal(4);
  p.SetVal(4);
  // Three sets give three events, the repeated 4 included, so listeners cannot take an event as
  // proof of a change.
  EXPECT_EQ(l.got, (std::vector<int>{1, 4, 4}));
  EXPECT_EQ(p.val(), 4);
  Reopen();
  EXPECT_EQ(PreferenceStore::GetInt(tag, -1), 4);
}

TEST_F(PrefsTest, StringPrefsSavesAndPublishesNothing) {
  Listener l;
  // The listener expects an int, so a string published under this name would throw in its cast and
  // fail the test too.
  EventManager::Subscribe("eSanboxLastSolution", EventManager::dfnObj(&l, &Listener::On));
  StringPrefs s("SanboxLastSolution", "");
  s.SetVal("rectangle,AAEAAAD/////:");
  EXPECT_EQ(s.val(), "rectangle,AAEAAAD/////:");
  Reopen();
  EXPECT_EQ(PreferenceStore::GetString("SanboxLastSolution"), "rectangle,AAEAAAD/////:");
  EXPECT_TRUE(l.got.empty());
}

TEST_F(PrefsTest, EachValueReadsItsKeyOnceWithItsStartValueAsDefault) {
  BoolPrefs b("isTutorial");
  IntPrefs i("totalPlayTime", 42);
  StringPrefs s("playerSolutionTag3", "none");
  // Reading before the store changes fixes the three values, so the checks below compare against
  // what the objects already hold.
  EXPECT_TRUE(b.val());
  EXPECT_EQ(i.val(), 42);
  EXPECT_EQ(s.val(), "none");

  // Changes made by another path are not seen by the existing objects...
  PreferenceStore::SetInt("isTutorial", 0);
  PreferenceStore::SetInt("totalPlayTime", 9);
  PreferenceStore::SetString("playerSolutionTag3", "circle,x:");
  EXPECT_TRUE(b.val());
  EXPECT_EQ(i.val(), 42);
  EXPECT_EQ(s.val(), "none");
  // ...only by new ones.
  EXPECT_FALSE(BoolPrefs("isTutorial").val());
  // The stored 9 wins over the start value 42, which counts only while the key is missing.
  EXPECT_EQ(IntPrefs("totalPlayTime", 42).val(), 9);
  EXPECT_EQ(StringPrefs("playerSolutionTag3", "none").val(), "circle,x:");
}

}  // namespace
}  // namespace cw
