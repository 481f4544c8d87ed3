// The cloud copy of the progress, driven from the main menu's cloud dialog: save then load gives
// the same record; the device copy with the longer played time wins; an empty or damaged copy
// changes nothing and says so; signing out turns load and save off at once; file exchange reads
// the local copy.
#include <filesystem>
#include <fstream>

#include "OnlineFixture.h"
#include "game/ProgressRecord.h"
#include "online/GPS.h"
#include "online/GPSDialog.h"
#include "online/GPSGameCloud.h"
#include "persistence/FileHelper.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class CloudSaveTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    Open("StartScene");
  }
  void OpenCloud() {
    Press("CloudButton");
    Wait(1.5f);
    ASSERT_TRUE(Shown("GPSDialog"));
  }
  void SignInAs(const std::string& name) {
    Press("GPSSignInButton");
    Frames(2);
    Press("PlayerNameField");
    TextInput::Type(name);
    Frames(1);
    Press("PlayerNameOk");
    Frames(3);
  }
  /// Presses a cloud button and waits for its routine to end.
  void Run(const char* button) {
    Press(button);
    ASSERT_TRUE(FramesUntil([] { return !GPSGameCloud::instance()->busy(); }, 200));
  }
  static bool Interactable(const char* name) {
    return SceneManager::Current()->Find(name)->GetComponent<Button>()->interactable;
  }
  static std::string SignInText() {
    return SceneManager::Current()->Find("GPSSignInButton")->transform()->Find("Text")->gameObject()->GetComponent<UIText>()->text;
  }
  static std::string Message() { return GPSGameCloud::instance()->lastMessage; }
  /// Level `n` solved with `stars`, as the player's progress.
  static void Solved(int n, int stars) {
    Store("LevelAccess" + std::to_string(n - 1), 3);
    Store("LevelStars" + std::to_string(n - 1), stars);
    PlayerData::Reset();
  }
  static int StarsOf(int n) { return PreferenceStore::GetInt("LevelStars" + std::to_string(n - 1), 0); }
};

TEST_F(CloudSaveTest, SignInSaveThenLoadGivesTheSameRecordAndSignOutDisablesAtOnce) {
  OpenCloud();
  EXPECT_EQ(SignInText(), "Sign in");
  EXPECT_FALSE(Interactable("GPSLoadButton"));
  EXPECT_FALSE(Interactable("GPSSaveButton"));
  SignInAs("ada");
  EXPECT_TRUE(GameServices::Get().authenticated());
  EXPECT_EQ(PreferenceStore::GetString("gpsUserName"), "ada");
  EXPECT_EQ(SignInText(), "Sign out");
  EXPECT_TRUE(Interactable("GPSLoadButton"));
  EXPECT_FALSE(PlayerData::disableGPS().val());

  Solved(1, 2);
  const std::string saved = ProgressRecord::Serialize();
  Run("GPSSaveButton");
  EXPECT_EQ(GPS::instance()->saveState, rwStatus::success);
  EXPECT_EQ(FileHelper::LoadFile("CloudData"), saved) << "the local copy is written with every save";
  GPS::instance()->cloudData.clear();
  Run("GPSLoadButton");
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::success);
  EXPECT_EQ(GPS::instance()->cloudData, saved);

  Press("GPSSignInButton");
  EXPECT_FALSE(Interactable("GPSLoadButton"));
  EXPECT_FALSE(Interactable("GPSSaveButton"));
  EXPECT_TRUE(PlayerData::disableGPS().val());
  EXPECT_EQ(SignInText(), "Sign in");
}

TEST_F(CloudSaveTest, TheDeviceCopyWithTheLongerPlayedTimeWins) {
  SignedIn("ada");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  // Two devices save: one that played long with three stars on level 1, one that played briefly.
  auto saveFrom = [&](const char* device, int playedSeconds, int stars) {
    PreferenceStore::SetString("cloudDeviceId", device);
    Store("totalPlayTime", playedSeconds);
    Solved(1, stars);
    Run("GPSSaveButton");
  };
  saveFrom("phone", 5000, 3);
  saveFrom("tablet", 60, 1);
  EXPECT_TRUE(fs::exists(GameServices::Get().Folder() + "/CloudData.phone.save"));
  EXPECT_TRUE(fs::exists(GameServices::Get().Folder() + "/CloudData.tablet.save"));
  Run("GPSLoadButton");
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::success);
  EXPECT_EQ(StarsOf(1), 3) << "the phone's copy played longer";
}

TEST_F(CloudSaveTest, AnEmptyOrDamagedCopyChangesNothingAndSaysSo) {
  Log::SetQuiet(true);
  SignedIn("ada");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Solved(1, 3);
  Run("GPSSaveButton");
  const fs::path copy = GameServices::Get().CopyPath("CloudData");
  const std::string good = [&] {
    std::ifstream f(copy, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }();
  Solved(1, 1);
  const std::string before = ProgressRecord::Serialize();

  struct Case {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"cut short", good.substr(0, good.size() - 5)},
      {"one byte changed", [&] {
         std::string s = good;
         s[s.size() - 3] ^= 0x20;
         return s;
       }()},
      {"not a saved game", "hello\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << c.bytes;
    Run("GPSLoadButton");
    EXPECT_EQ(GPS::instance()->loadState, rwStatus::error);
    EXPECT_EQ(ProgressRecord::Serialize(), before);
    EXPECT_NE(Message().find("nothing was changed"), std::string::npos) << Message();
  }
  // A whole copy whose text is not a progress record: read, but it replaces nothing.
  GameServices& gs = GameServices::Get();
  bool committed = false;
  gs.OpenWithAutomaticConflictResolution("CloudData", GameServices::DataSource::ReadCacheOrNetwork,
                                         GameServices::ConflictStrategy::UseLongestPlaytime,
                                         [&](GameServices::Status, GameServices::Handle h) {
                                           gs.CommitUpdate(h, {1, "junk"}, GPS::ToBytes("not a record"),
                                                           [&](GameServices::Status st, GameServices::Handle) {
                                                             committed = st == GameServices::Status::Success;
                                                           });
                                         });
  Frames(3);
  ASSERT_TRUE(committed);
  Run("GPSLoadButton");
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::success);
  EXPECT_EQ(ProgressRecord::Serialize(), before);
  EXPECT_EQ(Message(), "The cloud copy could not be read; nothing was changed.");
  Log::SetQuiet(false);
}

TEST_F(CloudSaveTest, FileExchangeReadsTheLocalFileAndLeavesTheControlsAlone) {
  OpenCloud();
  GPSGameCloud* cloud = GPSGameCloud::instance();
  cloud->fileExchange = true;
  const std::string label = SignInText();
  // Missing file: an error, nothing changed.
  cloud->LoadGame();
  ASSERT_TRUE(FramesUntil([&] { return !cloud->busy(); }, 200));
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::error);

  Solved(1, 3);
  cloud->SaveToFileGame();
  ASSERT_TRUE(FramesUntil([&] { return !cloud->busy(); }, 200));
  const std::string written = FileHelper::LoadFile("CloudData");
  EXPECT_EQ(written, ProgressRecord::Serialize());
  Solved(1, 1);
  cloud->LoadGame();
  ASSERT_TRUE(FramesUntil([&] { return !cloud->busy(); }, 200));
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::success);
  EXPECT_EQ(GPS::instance()->cloudData, written);
  EXPECT_EQ(StarsOf(1), 3);
  // The dialog's view is not touched in this mode, whatever the sign-in state says.
  EventManager::SetEvent(GPS::eAuthenticated, true);
  EXPECT_EQ(SignInText(), label);
  EXPECT_FALSE(Interactable("GPSLoadButton"));
}

TEST(FileHelperNames, OnlyPlainNamesInTheDataFolder) {
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_FALSE(FileHelper::SaveFile(bad, "x")) << bad;
    EXPECT_EQ(FileHelper::LoadFile(bad), "") << bad;
  }
}

}  // namespace
}  // namespace cw
