// "Share" in the level editor against a real game server: the level on screen is listed there
// under the player's name and comes back whole; with no server it is not offered, and a server
// that is gone is told with nothing lost.
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "../ui/CustomScreensFixture.h"
#include "GameServer.h"
#include "online/CommunityAccount.h"
#include "online/LevelSharer.h"
#include "core/OnlineSettings.h"
#include "persistence/CustomLevel.h"
#include "ui/NoticeBanner.h"

namespace cw {
namespace {

using nlohmann::json;

class LevelShareTest : public CustomScreensFixture {
 protected:
  void SetUp() override {
    CustomScreensFixture::SetUp();
    server::ServerConfig c;
    c.dir = (tmp.path() / "server").string();
    server_ = std::make_unique<server::GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    ASSERT_TRUE(OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server_->port())));
    httplib::Client api("127.0.0.1", server_->port());
    auto r = api.Post("/api/players", json{{"name", "Ada"}}.dump(), "application/json");
    ASSERT_TRUE(r && r->status == 201);
    PreferenceStore::SetString(CommunityAccount::kTokenKey, json::parse(r->body)["token"].get<std::string>());
    PreferenceStore::SetString(CommunityAccount::kAccountKey, OnlineSettings::GameServer() + "\nAda");
    PreferenceStore::Save();
  }
  void TearDown() override {
    server_->Stop();
    CustomScreensFixture::TearDown();
  }
  static bool Offered() {
    SceneObject* o = SceneManager::Current()->Find("ShareButton");
    return o && o->activeInHierarchy();
  }
  /// Share pressed, and frames until its answer.
  void Share() {
    Press("ShareButton");
    for (int i = 0; i < 2000; ++i) {
      LevelSharer* s = SceneManager::Current()->FindObjectOfType<LevelSharer>();
      if (s && !s->busy()) break;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);
  }
  static std::string Banner() {
    NoticeBanner* b = SceneManager::Current()->FindObjectOfType<NoticeBanner>();
    return b ? b->showing() : "";
  }

  std::unique_ptr<server::GameServer> server_;
};

TEST_F(LevelShareTest, TheLevelOnScreenIsListedOnTheServerAndAGoneServerIsTold) {
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  Pull(T::sRectangle, {0, -5});
  Pull(T::sCircle, {4, 0});
  // A tap on empty ground puts the selection's toolbar away; the file buttons come back.
  const Vector2 empty = Screen({8, 5});
  Move(empty);
  Down(empty);
  Up(empty);
  Wait(0.7f);
  ASSERT_TRUE(Offered());
  Share();
  const std::string id = SceneManager::Current()->FindObjectOfType<LevelSharer>()->lastId();
  ASSERT_EQ(id.size(), 16u);

  httplib::Client api("127.0.0.1", server_->port());
  auto list = api.Get("/api/levels?page=0");
  ASSERT_TRUE(list && list->status == 200);
  const json levels = json::parse(list->body)["levels"];
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["id"], id);
  EXPECT_EQ(levels[0]["author"], "Ada");
  EXPECT_EQ(levels[0]["name"], LevelSharer::kDefaultName);
  auto bytes = api.Get("/api/levels/" + id);
  ASSERT_TRUE(bytes && bytes->status == 200);
  CustomLevel back;
  ASSERT_TRUE(back.Deserialize(bytes->body));
  EXPECT_EQ(std::count(back.level.begin(), back.level.end(), ':'), 2) << "both pieces, as on screen";

  server_->Stop();
  Share();
  EXPECT_EQ(Banner(), LevelSharer::kUnreachable);
  EXPECT_EQ(Count(T::sRectangle), 1) << "the level on screen is untouched";
  EXPECT_TRUE(Offered()) << "to try again";

  // No game server: not offered.
  OnlineSettings::SetGameServer("");
  Frames(2);
  EXPECT_FALSE(Offered());
}

}  // namespace
}  // namespace cw
