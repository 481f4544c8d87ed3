// The "Community levels" screen against a real game server: shared levels newest first, a page at
// a time with author, plays and best time; one opened plays on its own screen and leads back,
// and the level the player is making in the editor is untouched; a server that is gone is told.
#include <httplib.h>

#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "../ui/CustomScreensFixture.h"
#include "GameServer.h"
#include "game/MachineStore.h"
#include "online/CommunityLevels.h"
#include "core/OnlineSettings.h"
#include "persistence/CustomLevel.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"

namespace cw {
namespace {

using nlohmann::json;

class CommunityLevelsTest : public CustomScreensFixture {
 protected:
  void SetUp() override {
    CustomScreensFixture::SetUp();
    PlayerData::isTutorial().SetVal(false);
    server::ServerConfig c;
    c.dir = (tmp.path() / "server").string();
    server_ = std::make_unique<server::GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    ASSERT_TRUE(OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server_->port())));
  }
  void TearDown() override {
    server_->Stop();
    CustomScreensFixture::TearDown();
  }
  /// Frames until the list has its answer.
  void Settle() {
    for (int i = 0; i < 2000; ++i) {
      CommunityLevels* l = SceneManager::Current()->FindObjectOfType<CommunityLevels>();
      if (!l || !l->busy()) break;
      Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);
  }
  static std::string RowText(int row, const char* part) {
    SceneObject* o = SceneManager::Current()->Find("CommunityLevel" + std::to_string(row));
    Transform* t = o && o->activeInHierarchy() ? o->transform()->Find(part) : nullptr;
    return t ? t->gameObject()->GetComponent<UIText>()->text : "";
  }
  static int Rows() {
    int n = 0;
    for (int i = 1; i <= CommunityLevels::kPerPage; ++i) n += !RowText(i, "Name").empty();
    return n;
  }
  static bool Interactable(const char* name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    return o && o->GetComponent<Button>()->interactable;
  }
  static std::string Status() {
    SceneObject* o = SceneManager::Current()->Find("CommunityStatus");
    return o && o->activeInHierarchy() ? o->GetComponent<UIText>()->text : "";
  }

  std::unique_ptr<server::GameServer> server_;
};

TEST_F(CommunityLevelsTest, SharedLevelsListByPageAndPlayWithoutTouchingTheEditorsLevel) {
  // The player makes a level in the editor: two pieces are what gets shared, a third is theirs alone.
  Open("StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  Pull(T::sRectangle, {0, -5});
  Pull(T::sCircle, {4, 0});
  CustomLevel shared;
  shared.GetLevel();
  const std::string bytes = shared.Serialize();
  Pull(T::sCircle, {-4, 2});
  Frames(2);
  const std::string mine = PreferenceStore::GetString(MachineStore::kLevelBuilderKey);
  ASSERT_FALSE(mine.empty());

  httplib::Client api("127.0.0.1", server_->port());
  auto up = api.Post("/api/players", json{{"name", "Bob"}}.dump(), "application/json");
  ASSERT_TRUE(up && up->status == 201);
  const httplib::Headers bob{{"Authorization", "Bearer " + json::parse(up->body)["token"].get<std::string>()}};
  for (int i = 1; i <= 8; ++i) {
    auto r = api.Post("/api/levels?name=Hill%20" + std::to_string(i), bob, bytes, "application/octet-stream");
    ASSERT_TRUE(r && r->status == 201);
  }

  Open("StartScene");
  Go("CommunityButton", CommunityLevels::kScene);
  Settle();
  EXPECT_EQ(Rows(), CommunityLevels::kPerPage);
  EXPECT_EQ(RowText(1, "Name"), "Hill 8") << "newest first";
  EXPECT_EQ(RowText(1, "Author"), LocalizationText::Format(CommunityLevels::kBy, "Bob"));
  EXPECT_EQ(RowText(1, "Plays"), LocalizationText::Format(CommunityLevels::kPlays, "0"));
  EXPECT_EQ(RowText(1, "Best"), LocalizationText::GetText(CommunityLevels::kNoBest));
  EXPECT_FALSE(Interactable("CommunityPrevButton"));
  Press("CommunityNextButton");
  Settle();
  EXPECT_EQ(Rows(), 2);
  EXPECT_EQ(RowText(2, "Name"), "Hill 1");
  EXPECT_FALSE(Interactable("CommunityNextButton"));
  Press("CommunityPrevButton");
  Settle();
  EXPECT_EQ(RowText(2, "Name"), "Hill 7");

  // Opened: downloaded and played on its own screen, from an empty machine.
  Press("CommunityLevel2");
  Settle();
  Wait(0.6f);
  ASSERT_EQ(Current(), CommunityLevels::kPlayScene);
  EXPECT_EQ(Count(T::sRectangle), 1);
  EXPECT_EQ(Count(T::sCircle), 1);
  Press("PlayButton");
  Frames(5);
  EXPECT_FALSE(GameController::instance()->isBuildMode);
  Press("PlayButton");
  // The server counts downloads in batches, once a second.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  Go("CommunityBackButton", CommunityLevels::kScene);
  Settle();
  EXPECT_EQ(RowText(2, "Plays"), LocalizationText::Format(CommunityLevels::kPlays, "1")) << "its download counted";

  // The editor still has the player's own three pieces.
  EXPECT_EQ(PreferenceStore::GetString(MachineStore::kLevelBuilderKey), mine);
  Go("BackButton", "StartScene");
  Go("LevelBuilderButton", "LevelEditorScene");
  EXPECT_EQ(Count(T::sCircle), 2);

  // The server gone: told, nothing changes.
  Open("StartScene");
  Go("CommunityButton", CommunityLevels::kScene);
  server_->Stop();
  Settle();
  Press("CommunityNextButton");
  Settle();
  EXPECT_EQ(Status(), LocalizationText::GetText(CommunityLevels::kUnreachable));

  OnlineSettings::SetGameServer("");
  Open("StartScene");
  SceneObject* button = SceneManager::Current()->Find("CommunityButton");
  EXPECT_TRUE(!button || !button->activeInHierarchy()) << "no server, no community levels";
}

}  // namespace
}  // namespace cw
