// The ways out of a level as a player meets them: a run that reaches the end zone brings up the
// win dialog with the run's stars and times; the pause dialog stops nothing and leads back in,
// to a fresh start or to the level selection. The runs report their stars and their arrival as
// the level's stars and end zone do, whatever layout the level has.
#include <algorithm>
#include <string>

#include "content/Screens.h"
#include "MenusFixture.h"
#include "platform/store/FullDiskVfs.h"
#include "build/BuildObject.h"
#include "build/MainIcon.h"
#include "platform/render/SpriteRenderer.h"
#include "build/ObjectBuilder.h"
#include "core/InputSystem.h"
#include "game/LevelLoader.h"
#include "game/LevelsPackManager.h"
#include "platform/ui/Button.h"
#include "ui/LevelsUI.h"
#include "game/PlayTimer.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "ui/Dialog.h"
#include "ui/FadeScene.h"
#include "ui/ChainButton.h"
#include "ui/PauseDialog.h"
#include "ui/StarsPanel.h"
#include "ui/WinDialog.h"

namespace cw {
namespace {

class PlayDialogsTest : public MenusFixture {
 protected:
  /// Level `n` chosen on the level selection and its screen started.
  void PlayLevel(int n) {
    PlayerData::packs().front().SetLastLevel(n);
    Screens::SetLaunch(n, false);
    Open("PlayScene");
  }
  /// A run: the play button, `stars` stars picked up on the way (as the level's stars report
  /// them), the green figure home after `seconds` (as the end zone reports it), and the time
  /// the end sequence takes to bring up the win dialog and land its stars.
  void Run(int stars, float seconds = 1.5f) {
    Press("PlayButton");
    Wait(seconds / 2);
    for (int i = 0; i < stars; ++i) GameController::instance()->OnStar();
    Wait(seconds / 2);
    GameController::instance()->OnEndLevel();
    Wait(5);
  }
  static float DialogY(const char* name) {
    return SceneManager::Current()->Find(name)->GetComponent<Dialog>()->rt->anchoredPosition.y;
  }
  static bool Shown(const char* name) {
    Dialog* d = SceneManager::Current()->Find(name)->GetComponent<Dialog>();
    return d->rt->anchoredPosition.y == d->showPosition;
  }
  static bool Hidden(const char* name) {
    Dialog* d = SceneManager::Current()->Find(name)->GetComponent<Dialog>();
    return d->rt->anchoredPosition.y == d->hidePosition;
  }
  static bool Locked() { return InputSystem::instance()->lockInput; }
};

// A win on a full disk: the band says the progress was not saved while the dialog shows the
// run; the progress stays in memory and the next save (here the next level's run) writes it.
TEST_F(PlayDialogsTest, AWinOnAFullDiskIsToldAndSavedAtTheNextChance) {
  FullDiskVfs::Install();
  ASSERT_TRUE(PreferenceStore::Open(tmp / "prefs.db"));  // through the layer from now on
  PlayLevel(1);
  Wait(1);
  {
    FullDiskVfs::Full full;
    Run(3);
    UIText* notice = SceneManager::Current()->Find("NoticeText")->GetComponent<UIText>();
    ASSERT_TRUE(notice->gameObject()->activeInHierarchy());
    EXPECT_EQ(notice->text, PreferenceStore::kDiskFull);
    EXPECT_GT(PreferenceStore::pendingCount(), 0u);
  }
  Press("NextButton");
  Wait(3);
  Press("PlayButton");
  Wait(1);
  EXPECT_EQ(PreferenceStore::pendingCount(), 0u);
  PreferenceStore::Close();
  ASSERT_TRUE(PreferenceStore::Open(tmp / "prefs.db"));
  LevelData first(0);
  first.Load();
  EXPECT_EQ(first.stars(), 3);
}

TEST_F(PlayDialogsTest, ARunIntoTheEndZoneShowsTheWinAndItsButtonsGoOn) {
  struct C {
    int level, stars;
    const char* button;
    int next;  // the level played after the button
  };
  // The restart plays the solved level although the pack has moved on to the next one.
  for (const C& c : {C{1, 2, "NextButton", 2}, C{5, 3, "AgainButton", 5}}) {
    SCOPED_TRACE(c.level);
    AudioSystem::ClearEvents();
    PlayLevel(c.level);
    Run(c.stars);
    GameController* gc = GameController::instance();
    ASSERT_TRUE(gc->isWin);
    EXPECT_EQ(gc->stars, c.stars);
    EXPECT_TRUE(Shown("WinDialog"));
    EXPECT_TRUE(Locked());

    // The level is recorded before the dialog reads it: a first solution's best is this run.
    const LevelsPackManager* pack = GameManager::curLevelsPack;
    EXPECT_EQ(pack->GetLevelAccess(c.level), LevelAccessType::done);
    EXPECT_EQ(pack->GetLevelStars(c.level), c.stars);
    const float run = PlayTimer::instance()->GetTime();
    EXPECT_GT(run, 1.0f);
    EXPECT_FLOAT_EQ(pack->GetLevelTime(c.level), run);
    WinDialog* win = WinDialog::instance();
    EXPECT_EQ(win->nameDialog->text, "Level " + std::to_string(c.level) + "!");
    EXPECT_EQ(win->curTime->text, "TIME: " + PlayTimer::FormatTime(run));
    EXPECT_EQ(win->bestTime->text, "BEST: " + PlayTimer::FormatTime(run));
    EXPECT_FALSE(win->playButton->activeSelf()) << "no recording, no replay";

    // The stars won have landed in their places; the others were never shown, nor heard.
    const StarsPanel* panel = win->starsPanel.get();
    ASSERT_EQ(panel->goldStars.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      const Graphic* g = panel->goldStars[size_t(i)].get();
      const bool won = i < c.stars;
      EXPECT_FLOAT_EQ(g->color.a, won ? 1.0f : 0.0f) << "star " << i;
      if (won) {
        EXPECT_NEAR(g->rectTransform()->anchoredPosition.magnitude(), 0, 1e-3f);
        EXPECT_FLOAT_EQ(g->transform()->localScale().x, 0.5f);
      }
    }
    const auto& heard = AudioSystem::events();
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(), [](auto& e) { return e.clip == "Sounds/StarGet.ogg"; }),
              c.stars);

    // Under the dimmer the pause button is out of reach.
    Press("PauseButton");
    Wait(0.2f);
    EXPECT_FALSE(PauseDialog::instance()->isShown());

    // A mark in the old screen reads empty once that screen is gone (a new screen may reuse its address).
    Ref<SceneObject> before = SceneManager::Current()->CreateObject("oldScreen");
    Press(c.button);
    Wait(0.5f);
    EXPECT_TRUE(before) << "the screen changes when the slide-out ends";
    Wait(0.6f);
    ASSERT_FALSE(before);
    EXPECT_EQ(Current(), "PlayScene");
    EXPECT_EQ(GameController::curLevel, c.next);
    EXPECT_EQ(PauseDialog::instance()->levelNumber->text, "Level " + std::to_string(c.next));
  }
}

TEST_F(PlayDialogsTest, RestartFromTheWinThenWinAgainRecordsTheLevelPlayed) {
  PlayLevel(2);
  Run(1);
  Press("AgainButton");
  Wait(1.1f);
  ASSERT_EQ(GameController::curLevel, 2);
  Run(3, 1.0f);
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  EXPECT_EQ(pack->GetLevelStars(2), 3) << "the second win counts for the level played";
  EXPECT_FLOAT_EQ(pack->GetLevelTime(2), PlayTimer::instance()->GetTime()) << "the better time, on the same level";
  EXPECT_EQ(pack->GetLevelAccess(3), LevelAccessType::open) << "the next level is not done unplayed";
  EXPECT_FLOAT_EQ(pack->GetLevelTime(3), -1);
  EXPECT_EQ(pack->nextLevel, 3);
}

TEST_F(PlayDialogsTest, PlayAndStopAreRefusedOnceTheLevelIsWon) {
  PlayLevel(1);
  Press("PlayButton");
  Wait(0.5f);
  GameController* gc = GameController::instance();
  gc->OnStar();
  gc->OnStar();
  gc->OnEndLevel();
  // The player presses stop during the end sequence, and play again.
  Press("PlayButton");
  EXPECT_FALSE(gc->isBuildMode) << "a won level stays as it ended";
  EXPECT_EQ(gc->stars, 2);
  Wait(0.5f);
  Press("PlayButton");
  Wait(5);
  ASSERT_TRUE(Shown("WinDialog"));
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  EXPECT_EQ(pack->GetLevelStars(1), 2);
  EXPECT_EQ(pack->GetLevelAccess(2), LevelAccessType::open);
  EXPECT_EQ(WinDialog::instance()->nameDialog->text, "Level 1!");
}

TEST_F(PlayDialogsTest, ALevelStartedFromTheCommandLineRecordsItsWin) {
  // No level selection was opened: the command line names the level.
  Screens::SetLaunch(3, false);
  Open("PlayScene");
  Run(2);
  ASSERT_TRUE(Shown("WinDialog"));
  const LevelsPackManager* pack = GameManager::curLevelsPack;
  ASSERT_NE(pack, nullptr);
  EXPECT_EQ(pack->GetLevelAccess(3), LevelAccessType::done);
  EXPECT_EQ(pack->GetLevelStars(3), 2);
  WinDialog* win = WinDialog::instance();
  EXPECT_EQ(win->nameDialog->text, "Level 3!");
  EXPECT_EQ(win->bestTime->text, "BEST: " + PlayTimer::FormatTime(PlayTimer::instance()->GetTime()));
  Press("NextButton");
  Wait(1.1f);
  EXPECT_EQ(Current(), "PlayScene");
  EXPECT_EQ(GameController::curLevel, 4);
}

TEST_F(PlayDialogsTest, NextAfterTheLastShippedLevelLeadsToTheLevelSelection) {
  int last = 1;
  while (LevelLoader::HasLevel(last + 1)) ++last;
  // Every level before it solved: the opening rule keeps the places after it open.
  for (int n = 1; n < last; ++n) Store("LevelAccess" + std::to_string(n - 1), 2);
  PlayLevel(last);
  Run(0);
  Press("NextButton");
  Wait(1.1f);
  EXPECT_EQ(Current(), "LevelsScene");
  if (last == PlayerData::kPackPlayableLevels) {
    // The whole pack ships and every level is done now: the selection says the pack is complete.
    UIText* title = SceneManager::Current()->Find("Title")->GetComponent<UIText>();
    EXPECT_EQ(title->text, "Completed");
    return;
  }
  // Its next place is open by the opening rule, but there is nothing to play there yet.
  LevelsUI* next = SceneManager::Current()->Find("Level" + std::to_string(last + 1))->GetComponent<LevelsUI>();
  EXPECT_EQ(GameManager::curLevelsPack->GetLevelAccess(last + 1), LevelAccessType::open);
  EXPECT_FALSE(next->GetComponent<Button>()->interactable);
  EXPECT_TRUE(next->lockIco->activeSelf());
  Press("Level" + std::to_string(last + 1));
  Wait(1);
  EXPECT_EQ(Current(), "LevelsScene");
}

TEST_F(PlayDialogsTest, PauseStopsNothingAndContinueStaysInTheLevel) {
  PlayLevel(3);
  BuildObject* block = ObjectBuilder::instance()->Build(BuildObjectType::rectangle);
  ASSERT_NE(block, nullptr);
  block->transform()->SetPosition({0, 6, block->transform()->position().z});
  block->gameObject()->SendMessage("UnselectedView");
  Frames(2);
  Press("PlayButton");
  Wait(0.2f);
  Scene* level = SceneManager::Current();
  Transform* body = block->GetComponent<MainIcon>()->icon->transform();

  Press("PauseButton");
  EXPECT_TRUE(Locked()) << "the play field stops taking presses at once";
  const float y0 = body->position().y;
  Wait(1.1f);
  EXPECT_TRUE(Shown("PauseDialog"));
  EXPECT_EQ(PauseDialog::instance()->levelNumber->text, "Level 3");
  EXPECT_LT(body->position().y, y0 - 1) << "the machine keeps running behind the dialog";
  EXPECT_TRUE(PlayTimer::instance()->inCount) << "and so does the clock";

  Press("ContinueButton");
  EXPECT_FALSE(Locked());
  Wait(1.1f);
  EXPECT_TRUE(Hidden("PauseDialog"));
  EXPECT_FALSE(FadeScene::instance()->isFade);
  EXPECT_EQ(SceneManager::Current(), level);
  EXPECT_FALSE(GameController::instance()->isBuildMode);

  // It opens again.
  Press("PauseButton");
  Wait(1.1f);
  EXPECT_TRUE(Shown("PauseDialog"));
}

TEST_F(PlayDialogsTest, PauseRestartAndExitLeaveWhenTheSlideEnds) {
  struct C {
    const char* button;
    const char* scene;
  };
  for (const C& c : {C{"RestartButton", "PlayScene"}, C{"ExitButton", "LevelsScene"}}) {
    SCOPED_TRACE(c.button);
    PlayLevel(4);
    Ref<SceneObject> before = SceneManager::Current()->CreateObject("oldScreen");
    Press("PauseButton");
    Wait(1.1f);
    Press(c.button);
    Press("ContinueButton");  // a second button during the slide-out changes nothing
    Wait(0.5f);
    EXPECT_TRUE(before);
    Wait(0.6f);
    EXPECT_FALSE(before);
    EXPECT_EQ(Current(), c.scene);
    EXPECT_EQ(GameController::curLevel, 4);
  }
}

TEST_F(PlayDialogsTest, AScreenStartedAfreshHoldsNothingOfTheOneBefore) {
  PlayLevel(4);
  ChainButton* chain = SceneManager::Current()->FindObjectOfType<ChainButton>(true);
  ASSERT_NE(chain, nullptr);
  chain->ChainMode(true);
  ASSERT_TRUE(GameController::isChainMode);
  ASSERT_NE(GameManager::curLevelsPack, nullptr);
  // A start (as the app makes one), not a change the game asked for: nothing is handed on.
  Open("PlayScene");
  EXPECT_EQ(GameController::curLevel, 0);
  EXPECT_EQ(GameManager::curLevelsPack, nullptr);
  EXPECT_FALSE(GameController::isChainMode);
}

TEST_F(PlayDialogsTest, AWinWhilePausedTakesThePausesPlace) {
  // The machine runs on behind the pause dialog and may bring the figure home meanwhile.
  PlayLevel(1);
  Press("PlayButton");
  Press("PauseButton");
  Wait(1.1f);
  ASSERT_TRUE(Shown("PauseDialog"));
  GameController::instance()->OnEndLevel();
  Wait(5);
  ASSERT_TRUE(GameController::instance()->isWin);
  EXPECT_TRUE(Shown("WinDialog"));
  EXPECT_TRUE(Hidden("PauseDialog"));
  EXPECT_FALSE(PauseDialog::instance()->isShown());
  EXPECT_TRUE(FadeScene::instance()->isFade) << "the dimmer stays for the win dialog";
  EXPECT_TRUE(Locked());

  Press("CloseButton");
  Wait(1.1f);
  EXPECT_EQ(Current(), "LevelsScene");
}

// On a phone held upright the play screen's canvas is narrower than the dialogs: the win and the
// pause panels shrink to fit, and their buttons still answer where they are drawn.
class UprightPlayDialogsTest : public PlayDialogsTest {
 protected:
  UprightPlayDialogsTest() { frame = {390, 844}; }
  void ExpectOnScreen(const char* name) {
    SCOPED_TRACE(name);
    SceneObject* o = SceneManager::Current()->Find(name);
    ASSERT_NE(o, nullptr);
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    const Rect r = o->GetComponent<RectTransform>()->screenRect();
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, frame.x);
    EXPECT_LE(r.y + r.height, frame.y);
  }
};

TEST_F(UprightPlayDialogsTest, TheWinAndThePauseFitAndTheirButtonsAnswer) {
  PlayLevel(1);
  Press("PlayButton");
  Wait(0.2f);
  Press("PauseButton");
  Wait(1.1f);
  ASSERT_TRUE(Shown("PauseDialog"));
  ExpectOnScreen("PauseDialog");
  Press("ContinueButton");
  Wait(1.1f);
  EXPECT_TRUE(Hidden("PauseDialog"));
  Press("PlayButton");  // back to building, then the run that wins
  Wait(0.5f);
  Run(3);
  ASSERT_TRUE(Shown("WinDialog"));
  for (const char* name : {"WinDialog", "CloseButton", "AgainButton", "NextButton"}) ExpectOnScreen(name);
  Press("NextButton");
  Wait(1.1f);
  EXPECT_EQ(Current(), "PlayScene");
  EXPECT_EQ(GameController::curLevel, 2);
}

}  // namespace
}  // namespace cw
