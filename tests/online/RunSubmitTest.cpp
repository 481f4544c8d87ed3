// "Submit" on the win dialog against a real game server that replays runs with the game itself:
// level 1 won by its machine is taken and its rank shown; the same file with its time edited is
// refused with the reason in Russian; a server that is gone is told and the run file stays.
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "OnlineFixture.h"
#include "game/GameLevel.h"
#include "online/CommunityAccount.h"
#include "core/OnlineSettings.h"
#include "online/RunSubmitter.h"
#include "persistence/PlayerSolution.h"
#include "persistence/RunFile.h"
#include "platform/ui/UIText.h"
#include "text/LocalizationText.h"
#include "ui/NoticeBanner.h"
#include "ui/SettingsDialog.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class RunSubmitTest : public OnlineFixture {
 protected:
  void SetUp() override {
    OnlineFixture::SetUp();
    server::ServerConfig c;
    c.dir = tmp / "server";
    c.game = COGWORK_BINARY;
    c.checkBudgetMs = 240000;
    c.waitForCheckMs = 2000;  // the game asks again while a slow check runs
    server_ = std::make_unique<server::GameServer>(c);
    ASSERT_TRUE(server_->Start("127.0.0.1", 0));
    ASSERT_TRUE(OnlineSettings::SetGameServer("http://127.0.0.1:" + std::to_string(server_->port())));
    // A returning player: signed in there before, the token kept.
    httplib::Client api("127.0.0.1", server_->port());
    auto r = api.Post("/api/players", json{{"name", "Ada"}}.dump(), "application/json");
    ASSERT_TRUE(r && r->status == 201);
    PreferenceStore::SetString(CommunityAccount::kTokenKey, json::parse(r->body)["token"].get<std::string>());
    PreferenceStore::SetString(CommunityAccount::kAccountKey, OnlineSettings::GameServer() + "\nAda");
    // Level 1 open, with its reference machine left on it.
    std::optional<GameLevel> asset = GameLevel::Load(1);
    ASSERT_TRUE(asset && !asset->solution.empty());
    PlayerData::isTutorial().SetVal(false);
    PreferenceStore::SetString(PlayerSolution::Key(1), asset->solution);
    ASSERT_TRUE(PreferenceStore::Save());
    PlayerData::Reset();
    GameManager::OnPack(0);
  }
  void TearDown() override {
    SettingsDialog::SetLanguage("EN");
    server_->Stop();
    OnlineFixture::TearDown();
  }
  /// Plays level 1 from its screen's start to the win dialog.
  void Win() {
    Screens::SetLaunch(1, false);
    Open("PlayScene");
    Frames(2);
    Press("PlayButton");
    ASSERT_TRUE(FramesUntil([] { return Shown("WinDialog"); }, 3000));
    Wait(1.5f);
  }
  static std::string Said() {
    SceneObject* o = SceneManager::Current()->Find("RankText");
    UIText* t = o && o->activeInHierarchy() ? o->GetComponent<UIText>() : nullptr;
    return t ? t->text : "";
  }
  bool Offered() {
    SceneObject* o = SceneManager::Current()->Find("SubmitButton");
    return o && o->activeInHierarchy();
  }
  /// Presses Submit and waits for the server's word (a check under the sanitizers is slow).
  std::string Submit() {
    Press("SubmitButton");
    FramesUntil([] {
      auto* s = SceneManager::Current()->FindObjectOfType<RunSubmitter>();
      return s && !s->busy();
    }, 40000);
    return Said();
  }
  static std::string Banner() {
    NoticeBanner* b = SceneManager::Current()->FindObjectOfType<NoticeBanner>();
    return b ? b->showing() : "";
  }
  json Board() {
    httplib::Client api("127.0.0.1", server_->port());
    auto r = api.Get("/api/boards/1");
    return r && r->status == 200 ? json::parse(r->body) : json::object();
  }

  std::unique_ptr<server::GameServer> server_;
};

TEST_F(RunSubmitTest, TheWonRunGoesOnTheBoardAForgedOneIsRefusedInRussianAndNoServerLosesNothing) {
  Win();
  ASSERT_TRUE(Offered());
  EXPECT_EQ(Submit(), LocalizationText::Format(RunSubmitter::kRank, "1"));
  EXPECT_FALSE(Offered()) << "taken: nothing more to send";
  json board = Board();
  ASSERT_EQ(board["byTime"].size(), 1u);
  EXPECT_EQ(board["byTime"][0]["player"], "Ada");

  // The best run file with a better time written into it: refused, told in the player's language.
  const std::string path = RunFile::PathFor(1, "best");
  std::optional<RunRecord> run = RunFile::Read(path, nullptr);
  ASSERT_TRUE(run);
  RunRecord forged = *run;
  forged.time = run->time / 2;
  ASSERT_TRUE(RunFile::Write(path, forged, nullptr));
  SettingsDialog::SetLanguage("RU");
  Press("AgainButton");
  Wait(1.5f);
  Win();
  const std::string refused = Submit();
  EXPECT_EQ(refused, LocalizationText::GetText("The run's time is not the time its replay took."));
  EXPECT_NE(refused.find("Время"), std::string::npos) << refused;
  EXPECT_EQ(Board()["byTime"].size(), 1u);

  // The server gone: told, Submit stays offered, the run file is as it was.
  const std::string before = RunFile::Encode(*RunFile::Read(path, nullptr));
  server_->Stop();
  Press("AgainButton");
  Wait(1.5f);
  Win();
  EXPECT_EQ(Submit(), "");
  EXPECT_TRUE(FramesUntil([] { return Banner() == RunSubmitter::kUnreachable; }, 60));
  EXPECT_TRUE(Offered());
  EXPECT_EQ(RunFile::Encode(*RunFile::Read(path, nullptr)), before);
}

// Without a game server, or not signed in there, the win dialog is as it always was.
TEST_F(RunSubmitTest, NoServerOrNoPlayerOffersNothing) {
  for (const bool signedOut : {true, false}) {
    SCOPED_TRACE(signedOut ? "signed out" : "no server");
    if (signedOut) PreferenceStore::SetString(CommunityAccount::kAccountKey, "");
    else OnlineSettings::SetGameServer("");
    Win();
    EXPECT_FALSE(Offered());
    EXPECT_EQ(Said(), "");
  }
}

}  // namespace
}  // namespace cw
