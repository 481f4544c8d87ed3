// Moving between the screens as a player does: the main menu's play button, the level
// selection's back button, a level button into the play screen, the credits.
#include "ui/MenusFixture.h"
#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIText.h"
#include "ui/Dialog.h"
#include "ui/FadeScene.h"
#include "ui/ScreenLoader.h"
#include "ui/StartPlayButton.h"

namespace cw {
namespace {

class NavigationTest : public MenusFixture {};

TEST_F(NavigationTest, MenuToLevelsToALevelAndBack) {
  PlayerData::isTutorial().SetVal(false);  // the tutorial has been started before
  Open("StartScene");
  EXPECT_EQ(Screens::DefaultScene(), "StartScene");
  // A screen that does not exist is refused without a fade.
  Log::SetQuiet(true);
  ScreenLoader::Load("NoSuchScreen");
  Log::SetQuiet(false);
  Wait(0.5f);
  EXPECT_EQ(Current(), "StartScene");
  EXPECT_FALSE(FadeScene::instance()->isFade);

  Press("PlayButton");
  Wait(0.2f);
  EXPECT_EQ(Current(), "StartScene") << "the menu fades out first";
  EXPECT_TRUE(FadeScene::instance()->isFade);
  Wait(0.3f);
  ASSERT_EQ(Current(), "LevelsScene");

  // The level screen fades in; its controls answer at once.
  Press("BackButton");
  Wait(0.5f);
  ASSERT_EQ(Current(), "StartScene");
  Press("PlayButton");
  Wait(0.5f);
  ASSERT_EQ(Current(), "LevelsScene");

  Press("Level1");
  Wait(0.5f);
  ASSERT_EQ(Current(), "PlayScene");
  EXPECT_EQ(GameController::curLevel, 1);
  EXPECT_EQ(GameManager::curLevelsPack->curLocalLevel, 1);
  EXPECT_NE(GameController::instance(), nullptr);
}

TEST_F(NavigationTest, PlayOpensTheFirstTutorialUntilItHasBeenStarted) {
  ASSERT_TRUE(PlayerData::isTutorial().val()) << "a fresh install";
  // A build without the tutorial screen must not lead nowhere.
  if (!SceneManager::Has(StartPlayButton::kTutorialScene)) {
    Open("StartScene");
    Press("PlayButton");
    Wait(0.5f);
    EXPECT_EQ(Current(), "LevelsScene");
    SceneManager::Register(StartPlayButton::kTutorialScene, [](Scene&) {});
  }
  Open("StartScene");
  Press("PlayButton");
  Wait(0.5f);
  EXPECT_EQ(Current(), StartPlayButton::kTutorialScene);

  // The tutorial clears the flag when it starts; from then on play leads to the levels.
  PlayerData::isTutorial().SetVal(false);
  Open("StartScene");
  Press("PlayButton");
  Wait(0.5f);
  EXPECT_EQ(Current(), "LevelsScene");
}

TEST_F(NavigationTest, CreditsOpenAndClose) {
  Open("StartScene");
  Dialog* credits = SceneManager::Current()->Find("CreditsDialog")->GetComponent<Dialog>();
  const UIText* text = SceneManager::Current()->Find("CreditsText")->GetComponent<UIText>();
  const std::string tail = "\n2018 (v.1.0)";
  ASSERT_GE(text->text.size(), tail.size());
  EXPECT_EQ(text->text.substr(text->text.size() - tail.size()), tail);

  Press("CreditsButton");
  Wait(1.1f);
  EXPECT_FLOAT_EQ(credits->rt->anchoredPosition.y, credits->showPosition);
  EXPECT_TRUE(FadeScene::instance()->isFade);
  Press("PlayButton");  // under the dimmer: nothing happens
  Wait(0.5f);
  EXPECT_EQ(Current(), "StartScene");

  Press("CloseButton");
  Wait(1.1f);
  EXPECT_FLOAT_EQ(credits->rt->anchoredPosition.y, credits->hidePosition);
  EXPECT_FALSE(FadeScene::instance()->isFade);
  EXPECT_EQ(Current(), "StartScene");
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// A window draws only while something changes: each screen, left alone, comes to rest (so the
// loop may sleep), and a press wakes it until its effects have played out.
TEST_F(NavigationTest, EveryScreenComesToRestWhenLeftAlone) {
  PlayerData::isTutorial().SetVal(false);
  auto settles = [&](const char* what) {
    for (int i = 0; i < 60 * 10 && Engine::Busy(); ++i) Frames(1);
    EXPECT_FALSE(Engine::Busy()) << what << " still busy with " << Engine::BusyReason();
  };
  Open("StartScene");
  EXPECT_STREQ(Engine::BusyReason(), "asked") << "the backdrop's cogs turn for a while";
  settles("the menu");
  const Vector2 at = Where("PlayButton");
  Frames(1, [at] { Input::SetMousePosition(at); });
  EXPECT_TRUE(Engine::Busy()) << "the pointer sets the cogs turning again";
  settles("the menu after a move");
  Press("PlayButton");
  EXPECT_TRUE(Engine::Busy()) << "the press starts the fade";
  settles("the level selection");
  ASSERT_EQ(Current(), "LevelsScene");
  Press("Level1");
  settles("a level in build mode");
  ASSERT_EQ(Current(), "PlayScene");
  Press("PlayButton");
  Wait(0.5f);
  EXPECT_TRUE(Engine::Busy()) << "a running machine";
  EXPECT_STREQ(Engine::BusyReason(), "asked") << "the run's clock asks for every frame";
  // The machine comes to rest; the clock on screen still runs, so the window keeps drawing.
  Wait(20);
  EXPECT_TRUE(Engine::Busy()) << "a resting run";
  EXPECT_EQ(SceneManager::Current()->Find("PlayTimer")->GetComponent<UIText>()->text.substr(0, 5), "00:20");
}

TEST_F(NavigationTest, ATutorialMessageThatWaitsForThePlayerComesToRest) {
  Open("TrainingScene1");
  for (int i = 0; i < 60 * 20 && Engine::Busy(); ++i) Frames(1);
  EXPECT_FALSE(Engine::Busy()) << "still busy with " << Engine::BusyReason();
}

}  // namespace
}  // namespace cw
