// The community server from the game: Settings takes its address (a bad one is told and not
// kept), signing in through the cloud dialog makes the name a player there with its token kept,
// a second sign-in reuses it, and a server that is gone is told in the band with nothing lost.
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "OnlineFixture.h"
#include "game/ProgressRecord.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "online/GPSGameCloud.h"
#include "persistence/FileHelper.h"
#include "persistence/LevelsSerialize.h"
#include "core/OnlineSettings.h"
#include "platform/input/TextInput.h"
#include "platform/log/PlayerNotices.h"
#include "ui/NoticeBanner.h"
#include "ui/SettingsDialog.h"

namespace cw {
namespace {

class CommunityAccountTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    server::ServerConfig c;
    c.dir = tmp / "server";
    server_ = std::make_unique<server::GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    address_ = "http://127.0.0.1:" + std::to_string(server_->port());
    Open("StartScene");
  }
  void TearDown() override {
    server_->Stop();
    OnlineFixture::TearDown();
  }
  void TypeServer(const std::string& text) {
    Press("SettingsButton");
    Wait(1.5f);
    ASSERT_TRUE(Shown("SettingsDialog"));
    Press("GameServerField");
    TextInput::Type(text);
    Frames(2);
    Press("SettingsCloseButton");
    Wait(1.5f);
  }
  /// The first time the name is typed into the prompt; later the store has it, as after a restart.
  void SignInAs(const std::string& name, bool typed) {
    if (!typed) SignedIn(name);
    Press("CloudButton");
    Wait(1.5f);
    Press("GPSSignInButton");
    Frames(2);
    if (typed) {
      Press("PlayerNameField");
      TextInput::Type(name);
      Frames(1);
      Press("PlayerNameOk");
    }
    Frames(3);
    ASSERT_TRUE(FramesUntil([] { return CommunityAccount::instance() && !CommunityAccount::instance()->busy(); }));
  }
  void SignOut() {
    Press("GPSSignInButton");
    Frames(2);
    Press("GPSCloseButton");
    Wait(1.5f);
  }
  static std::string Banner() {
    NoticeBanner* b = SceneManager::Current()->FindObjectOfType<NoticeBanner>();
    return b ? b->showing() : "";
  }
  /// The server's answer to the player's own saves, signed in with `token`.
  int SavesStatus(const std::string& token) {
    httplib::Client c("127.0.0.1", server_->port());
    auto r = c.Get("/api/saves", {{"Authorization", "Bearer " + token}});
    return r ? r->status : -1;
  }

  std::unique_ptr<server::GameServer> server_;
  std::string address_;
};

TEST_F(CommunityAccountTest, SignInMakesAPlayerOnTheServerOnceAndAGoneServerIsTold) {
  TypeServer("ftp://nowhere");
  EXPECT_EQ(OnlineSettings::GameServer(), "");
  EXPECT_TRUE(FramesUntil([] { return Banner() == SettingsDialog::kBadServer; }, 60));
  TypeServer(address_ + "/");
  ASSERT_EQ(OnlineSettings::GameServer(), address_);

  SignInAs("ada", true);
  const std::string token = CommunityAccount::Token("ada");
  ASSERT_EQ(token.size(), 64u);
  EXPECT_EQ(SavesStatus(token), 200);
  // Kept for later runs; never written to the log.
  EXPECT_EQ(PreferenceStore::GetString(CommunityAccount::kTokenKey, ""), token);
  std::ifstream log(tmp / "data/cogwork.log");
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text.find(token), std::string::npos);

  SignOut();
  SignInAs("ada", false);
  EXPECT_EQ(CommunityAccount::Token("ada"), token) << "the same player again";

  // The server goes: signing in as another name is told, and ada's token stays.
  server_->Stop();
  SignOut();
  SignInAs("bob", false);
  EXPECT_EQ(CommunityAccount::Token("bob"), "");
  EXPECT_TRUE(FramesUntil([] { return Banner() == CommunityAccount::kUnreachable; }, 400));
  EXPECT_EQ(PreferenceStore::GetString(CommunityAccount::kTokenKey, ""), token);
}

// With a game server the cloud dialog's Save and Load go to it: the player's copies of every
// device merge level by level, and a server that is gone is told with the progress kept.
TEST_F(CommunityAccountTest, CloudSavesGoToTheServerAndMergeLevelByLevel) {
  auto solved = [](int n, int access, int stars) {
    PreferenceStore::SetInt("LevelAccess" + std::to_string(n - 1), access);
    PreferenceStore::SetInt("LevelStars" + std::to_string(n - 1), stars);
    PlayerData::Reset();
  };
  auto starsOf = [](int n) { return PreferenceStore::GetInt("LevelStars" + std::to_string(n - 1), 0); };
  auto run = [this](const char* button) {
    Press(button);
    Frames(1);
    EXPECT_TRUE(FramesUntil([] { return !GPSGameCloud::instance()->busy(); }));
    return GPSGameCloud::instance()->lastMessage;
  };
  TypeServer(address_);
  SignInAs("ada", true);
  const std::string token = CommunityAccount::Token("ada");
  ASSERT_EQ(token.size(), 64u);
  solved(1, 2, 2);
  EXPECT_EQ(run("GPSSaveButton"), "Progress saved.");
  httplib::Client api("127.0.0.1", server_->port());
  const httplib::Headers ada{{"Authorization", "Bearer " + token}};
  auto got = api.Get("/api/saves", ada);
  ASSERT_TRUE(got && got->status == 200);
  auto kept = LevelsSerialize::FromText(nlohmann::json::parse(got->body).value("data", ""));
  ASSERT_TRUE(kept.ok() && !kept->playerLevels.empty() && kept->playerLevels[0]);
  EXPECT_EQ(kept->playerLevels[0]->stars, 2) << "the server holds this device's copy";

  // Ada's phone did better on level 1 and solved level 2.
  solved(1, 2, 3);
  solved(2, 2, 1);
  const std::string phone = ProgressRecord::Serialize();
  auto put = api.Put("/api/saves/phone", ada, nlohmann::json{{"data", phone}, {"playedTime", 5}}.dump(), "application/json");
  ASSERT_TRUE(put && put->status == 200);
  solved(1, 2, 2);
  solved(2, 1, 0);
  EXPECT_EQ(run("GPSLoadButton"), "Progress loaded.");
  EXPECT_EQ(starsOf(1), 3);
  EXPECT_EQ(starsOf(2), 1);

  server_->Stop();
  solved(3, 2, 1);
  EXPECT_EQ(run("GPSSaveButton"), GPSGameCloud::kServerUnreachable);
  EXPECT_EQ(FileHelper::LoadFile("CloudData"), ProgressRecord::Serialize()) << "the local copy is written all the same";
  EXPECT_EQ(run("GPSLoadButton"), GPSGameCloud::kServerUnreachable);
  EXPECT_EQ(starsOf(1), 3);
  EXPECT_EQ(starsOf(3), 1);
}

}  // namespace
}  // namespace cw
