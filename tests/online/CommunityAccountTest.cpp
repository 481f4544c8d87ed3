// The community server from the game: Settings takes its address (a bad one is told and not
// kept), signing in through the cloud dialog makes the name a player there with its token kept,
// a second sign-in reuses it, and a server that is gone is told in the band with nothing lost.
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "OnlineFixture.h"
#include "online/CommunityAccount.h"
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

}  // namespace
}  // namespace cw
