// The level selection against a real game server: each level with checked runs there shows the
// board's best time and the player's place on it; levels without, or with only refused runs,
// show nothing; no server shows nothing, and a server that is gone is told.
#include <httplib.h>

#include <nlohmann/json.hpp>

#include "Db.h"
#include "GameServer.h"
#include "OnlineFixture.h"
#include "Store.h"
#include "online/CommunityAccount.h"
#include "online/CommunityBests.h"
#include "core/OnlineSettings.h"
#include "platform/ui/UIText.h"
#include "ui/NoticeBanner.h"

namespace cw {
namespace {

using nlohmann::json;

class CommunityBestsTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    server::ServerConfig c;
    c.dir = tmp / "server";
    server_ = std::make_unique<server::GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    ASSERT_TRUE(OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server_->port())));
    const json ada = SignUp("Ada"), bob = SignUp("Bob");
    PreferenceStore::SetString(CommunityAccount::kTokenKey, ada.value("token", ""));
    PreferenceStore::SetString(CommunityAccount::kAccountKey, OnlineSettings::GameServer() + "\nAda");
    ASSERT_TRUE(PreferenceStore::Save());
    // Checked runs as the server's checkers leave them.
    auto db = server::Db::Open(tmp / "server/server.db");
    server::Store store(*db);
    auto run = [&](const json& who, int level, double time, bool accepted) {
      server::RunVerdict v;
      v.accepted = accepted;
      v.won = true;
      v.board = "pack:" + std::to_string(level);
      v.time = time;
      v.stars = 1;
      store.FinishRun(store.AddRun(who.value("id", ""), "0123456789abcdef"), v);
    };
    run(bob, 1, 5.0, true);
    run(ada, 1, 7.25, true);
    run(ada, 1, 8.0, true);
    run(bob, 2, 9.5, true);
    run(ada, 3, 1.0, false);
    PlayerData::isTutorial().SetVal(false);
  }
  void TearDown() override {
    server_->Stop();
    OnlineFixture::TearDown();
  }
  json SignUp(const std::string& name) {
    httplib::Client api("127.0.0.1", server_->port());
    auto r = api.Post("/api/players", json{{"name", name}}.dump(), "application/json");
    EXPECT_TRUE(r && r->status == 201);
    return r ? json::parse(r->body) : json::object();
  }
  void OpenLevels() {
    Open("LevelsScene");
    ASSERT_TRUE(FramesUntil([] {
      auto* b = SceneManager::Current()->FindObjectOfType<CommunityBests>();
      return b && b->done();
    }));
    Frames(1);
  }
  /// What level `n`'s button says of the server's board; empty when it says nothing.
  static std::string BoardLine(int n) {
    SceneObject* button = SceneManager::Current()->Find("Level" + std::to_string(n));
    Transform* t = button ? button->transform()->Find("BoardText") : nullptr;
    if (!t || !t->gameObject()->activeSelf()) return "";
    return t->gameObject()->GetComponent<UIText>()->text;
  }
  static std::string Banner() {
    NoticeBanner* b = SceneManager::Current()->FindObjectOfType<NoticeBanner>();
    return b ? b->showing() : "";
  }

  std::unique_ptr<server::GameServer> server_;
};

TEST_F(CommunityBestsTest, LevelsShowTheBoardsBestAndThePlayersPlace) {
  OpenLevels();
  EXPECT_EQ(BoardLine(1), "00:05:0  #2") << "Bob's 5 s leads; Ada's best, 7.25 s, is second";
  EXPECT_EQ(BoardLine(2), "00:09:5") << "Ada is not on this board";
  EXPECT_EQ(BoardLine(3), "") << "a refused run is on no board";
  EXPECT_EQ(BoardLine(4), "");

  // A token the server does not know, and signed out of it: the boards, without a place.
  PreferenceStore::SetString(CommunityAccount::kTokenKey, std::string(64, 'f'));
  OpenLevels();
  EXPECT_EQ(BoardLine(1), "00:05:0");
  PreferenceStore::SetString(CommunityAccount::kAccountKey, "");
  OpenLevels();
  EXPECT_EQ(BoardLine(1), "00:05:0");
}

TEST_F(CommunityBestsTest, NoServerShowsNothingAndAGoneServerIsTold) {
  OnlineSettings::SetGameServer("");
  OpenLevels();
  EXPECT_EQ(BoardLine(1), "");
  EXPECT_EQ(Banner(), "");

  OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server_->port()));
  server_->Stop();
  OpenLevels();
  EXPECT_EQ(BoardLine(1), "");
  EXPECT_TRUE(FramesUntil([] { return Banner() == CommunityBests::kUnreachable; }, 60));
}

}  // namespace
}  // namespace cw
