// The cloud copy of the progress, driven from the main menu's cloud dialog: save then load gives
// the same record; two devices sharing a cloud folder merge level by level; copies belong to a
// player; an empty, damaged or hostile copy changes nothing and says so; signing out turns load and save off at once; file exchange reads
// the local copy.
#include <SDL.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

#include "content/Screens.h"
#include "OnlineFixture.h"
#include "game/ProgressRecord.h"
#include "online/GPS.h"
#include "online/GPSDialog.h"
#include "online/GPSGameCloud.h"
#include "persistence/FileHelper.h"
#include "platform/input/TextInput.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "ui/StartPlayButton.h"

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
    Store("LevelAccess" + std::to_string(n - 1), 2);
    Store("LevelStars" + std::to_string(n - 1), stars);
    PlayerData::Reset();
  }
  static int StarsOf(int n) { return PreferenceStore::GetInt("LevelStars" + std::to_string(n - 1), 0); }
  /// Level `n` solved with `stars` in `time` seconds with the machine `machine`.
  static void Solved(int n, int stars, float time, const std::string& machine) {
    PreferenceStore::SetFloat("LevelTime" + std::to_string(n - 1), time);
    PreferenceStore::SetString("playerSolutionTag" + std::to_string(n), machine);
    Solved(n, stars);
  }
  /// The game as it starts on another device: its own data folder and store, the cloud folder
  /// shared with the others, `player` signed in before.
  void Device(const std::string& name, const std::string& player) {
    SceneManager::Unload();
    PreferenceStore::Close();
    GameServices::Get().Reset();
    const fs::path dir = tmp / name;
    fs::create_directories(dir);
    DataPaths::SetDataDir(dir);
    ASSERT_TRUE(PreferenceStore::Open(dir / "prefs.db"));
    PlayerData::Reset();
    PreferenceStore::SetString("cloudFolder", tmp / "shared");
    PreferenceStore::SetString("cloudDeviceId", "device-" + name);
    SignedIn(player);
    Open("StartScene");
  }
  /// The header line of a copy.
  static nlohmann::json Header(const fs::path& copy) {
    std::ifstream f(copy, std::ios::binary);
    std::string line;
    std::getline(f, line);
    return nlohmann::json::parse(line, nullptr, false);
  }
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

TEST_F(CloudSaveTest, ReturnInTheNameFieldSignsIn) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Press("PlayerNameField");
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ada");
  ASSERT_EQ(SDL_PushEvent(&text), 1);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_RETURN;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  Frames(4, [] { Input::PollSdlEvents(Display::height()); });
  EXPECT_TRUE(GameServices::Get().authenticated());
  EXPECT_EQ(GameServices::Get().userName(), "ada");
  EXPECT_EQ(SceneManager::Current()->Find("PlayerNameField"), nullptr) << "the prompt is gone";
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(CloudSaveTest, TwoDevicesSharingOneCloudFolderMergeLevelByLevel) {
  // Device B plays a puzzle screen for a while and has solved levels 1 to 4; it saves.
  Device("b", "ada");
  Screens::SetLaunch(1, false);
  Open("PlayScene");
  Wait(3);
  Open("StartScene");
  EXPECT_GE(PlayerData::totalPlayTime().val(), 3) << "the time on the puzzle screen counts";
  for (int n = 1; n <= 4; ++n) Solved(n, 1, 10.0f + float(n), "b" + std::to_string(n));
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSSaveButton");
  EXPECT_EQ(Message(), "Progress saved.");
  EXPECT_GE(Header(GameServices::Get().CopyPath("CloudData"))["playedTime"].get<int64_t>(), 30000000)
      << "the copy carries the played time";

  // Device A solved level 1 better and has a machine for level 2 it never ran; it loads.
  Device("a", "ada");
  Solved(1, 3, 5.0f, "a1");
  PreferenceStore::SetString("playerSolutionTag2", "a2");
  PreferenceStore::Save();
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(Message(), "Progress loaded.");
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(PlayerData::packs().front().GetLevelAccess(n), LevelAccessType::done) << n;
  EXPECT_EQ(StarsOf(1), 3) << "loading never lowers progress";
  EXPECT_FLOAT_EQ(PlayerData::packs().front().GetLevelTime(1), 5.0f);
  EXPECT_FLOAT_EQ(PlayerData::packs().front().GetLevelTime(3), 13.0f);
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag1"), "a1") << "the machine of the best result stays";
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag2"), "b2") << "the solved machine arrives";
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag2.backup"), "a2") << "the replaced one is kept";
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag4"), "b4");
  Run("GPSSaveButton");

  // Back on B, A's better level 1 arrives with its machine; B's own is kept aside.
  Device("b", "ada");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(StarsOf(1), 3);
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag1"), "a1");
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag1.backup"), "b1");
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag3"), "b3");
}

TEST_F(CloudSaveTest, CopiesBelongToAPlayerAndALoadedTutorialIsNotShownAgain) {
  Device("a", "Tester");
  Solved(3, 2, 20.0f, "t3");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSSaveButton");

  // Signed in as someone else on another device: Tester's copy is not theirs to load.
  Device("c", "Second");
  EXPECT_EQ(StartPlayButton::NextScene(), StartPlayButton::kTutorialScene) << "a new player starts with it";
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::error);
  EXPECT_EQ(PlayerData::packs().front().GetLevelAccess(3), LevelAccessType::open);
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag3"), "");
  // Their own save leaves Tester's copy as it was.
  Run("GPSSaveButton");
  size_t copies = 0;
  for (const auto& e : fs::directory_iterator(tmp / "shared")) copies += e.path().extension() == ".save";
  EXPECT_EQ(copies, 2u);

  // Tester on a fresh device: the solved level comes, and Play leads to the levels.
  Device("d", "Tester");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(PlayerData::packs().front().GetLevelAccess(3), LevelAccessType::done);
  Press("GPSCloseButton");
  Wait(1.5f);
  Press("PlayButton");
  Wait(2.5f);
  EXPECT_EQ(Current(), "LevelsScene");
}

TEST_F(CloudSaveTest, ACopyFromBeforeCopiesHadPlayersBecomesTheFirstLoadersOnce) {
  Device("a", "Tester");
  Solved(3, 2, 20.0f, "t3");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSSaveButton");
  // The copy as an older game wrote it: no player in its header, named by its device alone.
  fs::path written;
  for (const auto& e : fs::directory_iterator(tmp / "shared"))
    if (e.path().extension() == ".save") written = e.path();
  ASSERT_FALSE(written.empty());
  std::string bytes;
  {
    std::ifstream f(written, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(f), {});
  }
  nlohmann::json header = Header(written);
  ASSERT_TRUE(header.is_object());
  header.erase("player");
  const fs::path old = fs::path(tmp / "shared") / (header["name"].get<std::string>() + ".device-a.save");
  std::ofstream(old, std::ios::binary) << header.dump() << bytes.substr(bytes.find('\n'));
  fs::remove(written);

  // The first player to load it gets it, and it is theirs from then on.
  Device("c", "Second");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(PlayerData::packs().front().GetLevelAccess(3), LevelAccessType::done);
  EXPECT_EQ(PreferenceStore::GetString("playerSolutionTag3"), "t3");
  EXPECT_FALSE(fs::exists(old));
  EXPECT_TRUE(fs::exists(old.string() + ".taken")) << "the old file is kept aside, never deleted";
  size_t copies = 0;
  for (const auto& e : fs::directory_iterator(tmp / "shared"))
    if (e.path().extension() == ".save") {
      ++copies;
      EXPECT_EQ(Header(e.path())["player"], "Second");
    }
  EXPECT_EQ(copies, 1u);

  // Someone else after them finds nothing of it.
  Device("d", "Tester");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Run("GPSLoadButton");
  EXPECT_EQ(PlayerData::packs().front().GetLevelAccess(3), LevelAccessType::open);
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
  // The local stars now differ from the 3 in the cloud copy, so a load that applied any of it
  // would show up against `before`.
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
         // Flips a single bit near the end and keeps the length, so a check of the size alone
         // would not notice it.
         s[s.size() - 3] ^= 0x20;
         return s;
       }()},
      {"not a saved game", "hello\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the load starts.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << c.bytes;
    Run("GPSLoadButton");
    EXPECT_EQ(GPS::instance()->loadState, rwStatus::error);
    EXPECT_EQ(ProgressRecord::Serialize(), before);
    EXPECT_NE(Message().find("nothing was changed"), std::string::npos) << Message();
  }
  // A whole copy whose text is not a progress record: read, but it replaces nothing.
  GameServices& gs = GameServices::Get();
  bool committed = false;
  // Committing through the service gives a copy that is sound on the outside with bad text within,
  // which writing raw bytes to the file would not. The handle from the open is needed for the
  // commit, so the commit sits inside the first callback.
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
  // loadState tells whether the copy could be read, not whether it was used: it is success here,
  // unlike the damaged copies above, and the message alone reports the refusal.
  EXPECT_EQ(GPS::instance()->loadState, rwStatus::success);
  EXPECT_EQ(ProgressRecord::Serialize(), before);
  EXPECT_EQ(Message(), "The cloud copy could not be read; nothing was changed.");
  Log::SetQuiet(false);
}

TEST_F(CloudSaveTest, AHostileCopyNeitherHoldsNorFloodsTheLoadAndEveryLoadEnds) {
  Log::SetQuiet(true);
  SignedIn("ada");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Solved(1, 3);
  Run("GPSSaveButton");
  const fs::path copy = GameServices::Get().CopyPath("CloudData");
  std::string good;
  {
    std::ifstream f(copy, std::ios::binary);
    good.assign(std::istreambuf_iterator<char>(f), {});
  }
  const nlohmann::json header = Header(copy);
  const std::string body = good.substr(good.find('\n') + 1);
  Solved(1, 1);
  const std::string before = ProgressRecord::Serialize();

  // A header field of the wrong type, one at a time.
  const std::pair<const char*, nlohmann::json> fields[] = {
      {"format", 7},       {"format", nullptr}, {"size", "12"},      {"device", nlohmann::json::array({1})},
      {"playedTime", "5"}, {"hash", 42},        {"player", {{"a", 1}}},
  };
  auto expectRefused = [&](const std::string& what) {
    SCOPED_TRACE(what);
    Run("GPSLoadButton");
    EXPECT_EQ(GPS::instance()->loadState, rwStatus::error);
    EXPECT_FALSE(GPSDialog::instance()->waitPanel->activeSelf()) << "the wait ends";
    EXPECT_NE(Message().find("nothing was changed"), std::string::npos) << Message();
    EXPECT_EQ(ProgressRecord::Serialize(), before);
  };
  for (const auto& [key, value] : fields) {
    nlohmann::json h = header;
    h[key] = value;
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << h.dump() << '\n' << body;
    expectRefused(std::string(key) + " = " + value.dump());
  }
  // Not a regular file, or too large to be a copy: refused unread.
  fs::remove(copy);
  ASSERT_EQ(mkfifo(copy.c_str(), 0600), 0);
  expectRefused("a FIFO");
  fs::remove(copy);
  fs::create_symlink("/dev/zero", copy);
  expectRefused("a link to /dev/zero");
  fs::remove(copy);
  std::ofstream(copy, std::ios::binary) << header.dump() << '\n';
  fs::resize_file(copy, GameServices::kMaxCopyBytes + 1);
  expectRefused("a copy larger than any saved game");

  // The dialog still works: a save replaces the copy and a load reads it.
  Run("GPSSaveButton");
  EXPECT_EQ(Message(), "Progress saved.");
  Run("GPSLoadButton");
  EXPECT_EQ(Message(), "Progress loaded.");
  Log::SetQuiet(false);
}

TEST_F(CloudSaveTest, TheLocalCopyIsOneLineInCloudDataGdt) {
  SignedIn("ada");
  OpenCloud();
  Press("GPSSignInButton");
  Frames(2);
  Solved(2, 3);
  Run("GPSSaveButton");
  const fs::path local = fs::path(tmp / "data") / "CloudData.gdt";
  ASSERT_TRUE(fs::exists(local));
  std::ifstream f(local, std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(f), {});
  EXPECT_EQ(text, ProgressRecord::Serialize() + "\n");
  EXPECT_FALSE(fs::exists(fs::path(tmp / "data") / "CloudData"));
}

TEST_F(CloudSaveTest, FileExchangeReadsTheLocalFileAndLeavesTheControlsAlone) {
  OpenCloud();
  GPSGameCloud* cloud = GPSGameCloud::instance();
  // Nobody signs in during this test, so the dialog's load and save buttons stay off and the
  // methods are called directly.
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
  // Lowered after the save, so the 3 stars found below prove that the load put the file's record
  // into the store.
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
  // Besides the empty name, these stand for the folder itself, its parent or a path with either
  // kind of slash. A refused load gives an empty string.
  for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b"}) {
    EXPECT_FALSE(FileHelper::SaveFile(bad, "x")) << bad;
    EXPECT_EQ(FileHelper::LoadFile(bad), "") << bad;
  }
}

}  // namespace
}  // namespace cw
