// Pictures of the menus and the level dialogs at a phone's usual frame and at a wide one, for a
// look: main_menu.png, level_selection.png, win_dialog.png, pause_dialog.png (and the menus at
// 2400 x 1080 as *_wide.png) in the current folder. Each also checks that the controls a player
// needs lie on screen, apart from each other and large enough for a finger.
#include <string>
#include <vector>

#include "content/Screens.h"
#include "MenusFixture.h"
#include "build/BuildObject.h"
#include "build/ObjectBuilder.h"
#include "camera/ScreenshotController.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIImage.h"
#include "ui/ScrollMenu.h"
#include "ui/WinDialog.h"

namespace cw {
namespace {

class MenuPicturesTest : public MenusFixture {
 protected:
  MenuPicturesTest() { dt = 1.0f / 15; }
  void Save(const std::string& file) {
    const Image img = Display::ReadPixels();
    ASSERT_FALSE(img.empty());
    EXPECT_TRUE(img.SavePng(file));
  }
  static Rect ScreenRect(const std::string& name) {
    SceneObject* o = SceneManager::Current()->Find(name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->screenRect() : Rect{};
  }
  static bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }
  /// Each control wholly on screen, none over another, each at least 7 mm across for a finger
  /// on a phone (about 0.06 of the frame's height).
  void ExpectLaidOut(const std::vector<std::string>& names, const std::vector<std::string>& pressable) {
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    std::vector<Rect> rects;
    for (const std::string& n : names) {
      const Rect r = ScreenRect(n);
      EXPECT_GE(r.x, -0.5f) << n;
      EXPECT_GE(r.y, -0.5f) << n;
      EXPECT_LE(r.x + r.width, frame.x + 0.5f) << n;
      EXPECT_LE(r.y + r.height, frame.y + 0.5f) << n;
      rects.push_back(r);
    }
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_FALSE(Overlap(rects[i], rects[j])) << names[i] << " / " << names[j];
    for (const std::string& n : pressable) {
      const Rect r = ScreenRect(n);
      EXPECT_GE(std::min(r.width, r.height), 0.06f * frame.y) << n;
    }
  }
  /// A player half way through the first page: seven levels solved with one to three stars.
  static void SomeLevelsDone() {
    const int stars[] = {3, 2, 3, 1, 3, 2, 3};
    for (int i = 0; i < 7; ++i) {
      Store("LevelAccess" + std::to_string(i), 2);
      Store("LevelStars" + std::to_string(i), stars[i]);
    }
    Store("lastOpenedLevelPack 1", 8);
  }
  void MainMenu(const std::string& file) {
    Open("StartScene");
    Wait(0.5f);
    Save(file);
    ExpectLaidOut({"Title", "Tagline", "PlayButton", "CreditsButton"}, {"PlayButton", "CreditsButton"});
  }
  void LevelSelection(const std::string& file) {
    SomeLevelsDone();
    Open("LevelsScene");
    Wait(0.2f);
    Save(file);
    ExpectLaidOut({"BackButton", "Title", "StarCount", "Levels", "ButtonLeft", "ButtonRight", "MenuPoints"},
                  {"BackButton", "ButtonLeft", "ButtonRight", "Point1", "Level1"});
    // The page's buttons sit inside the view and apart.
    std::vector<std::string> page;
    for (int n = 1; n <= 12; ++n) page.push_back("Level" + std::to_string(n));
    ExpectLaidOut(page, {});
    const Rect view = ScrollRect_(), first = ScreenRect("Level1"), last = ScreenRect("Level12");
    EXPECT_GE(first.x, view.x);
    EXPECT_LE(first.y + first.height, view.y + view.height);
    EXPECT_LE(last.x + last.width, view.x + view.width);
    EXPECT_GE(last.y, view.y);
  }
  static Rect ScrollRect_() { return ScrollMenu::instance()->scroll->viewport->screenRect(); }
  /// A level's screen with a small machine and the figure at home in the end zone (drawn
  /// only: the run's end is reported by the test, whatever layout the level has).
  void PlayLevelWithMachine(int level) {
    PlayerData::packs().front().SetLastLevel(level);
    Screens::SetLaunch(level, false);
    Open("PlayScene");
    Scene* s = SceneManager::Current();
    auto place = [](BuildObjectType t, Vector2 at) {
      BuildObject* b = ObjectBuilder::instance()->Build(t);
      if (!b) return;
      b->transform()->SetPosition({at.x, at.y, b->transform()->position().z});
      b->gameObject()->SendMessage("UnselectedView");
    };
    // Apart from each other and off the ground: no wrong position to refuse the run.
    place(BuildObjectType::rectangle, {-3.75f, -1.5f});
    place(BuildObjectType::circle, {-6, -4.3f});
    place(BuildObjectType::circle, {-1.5f, -4.3f});
    auto scenery = [s](SpriteShape shape, Color c, Vector3 at, Vector2 size) {
      s->CreateObject("Scenery")->AddComponent<SpriteRenderer>(shape, c, size)->sortingOrder = 1;
      s->objects().back()->transform()->SetPosition(at);
    };
    scenery(SpriteShape::Zone, Color::Hex(0xffd23f, 0.35f), {6, -4.5f, 0}, {3, 3});
    scenery(SpriteShape::Figure, Color::Hex(0x5ccf3a), {6, -5.1f, 0}, {1.3f, 1.6f});
    scenery(SpriteShape::Star, Color::Hex(0xffd23f), {-1, 1, 0}, {1.2f, 1.2f});
    Frames(2);
  }
  void Win(int stars) {
    Press("PlayButton");
    Wait(0.5f);
    for (int i = 0; i < stars; ++i) GameController::instance()->OnStar();
    Wait(0.6f);
    GameController::instance()->OnEndLevel();
    Wait(5);
  }
};

class MenuPicturesWideTest : public MenuPicturesTest {
 protected:
  void SetUp() override {
    frame = {2400, 1080};
    MenuPicturesTest::SetUp();
  }
};

class MenuPicturesPhoneTest : public MenuPicturesTest {
 protected:
  void SetUp() override {
    frame = {1280, 720};
    MenuPicturesTest::SetUp();
  }
};

TEST_F(MenuPicturesPhoneTest, MainMenu) { MainMenu("main_menu.png"); }
TEST_F(MenuPicturesWideTest, MainMenu) { MainMenu("main_menu_wide.png"); }
TEST_F(MenuPicturesPhoneTest, LevelSelection) { LevelSelection("level_selection.png"); }
TEST_F(MenuPicturesWideTest, LevelSelection) { LevelSelection("level_selection_wide.png"); }

TEST_F(MenuPicturesPhoneTest, AResizedWindowKeepsThePageAndTheLayout) {
  Open("LevelsScene");
  Press("Point3");
  Wait(1.1f);
  ASSERT_EQ(ScrollMenu::instance()->currentStep(), 2);
  Display::Resize(2400, 1080);
  frame = {2400, 1080};
  Frames(2);
  EXPECT_NEAR(ScrollMenu::instance()->scroll->horizontalNormalizedPosition(), 0.5f, 1e-3f);
  const Rect view = ScrollRect_(), level = ScreenRect("Level25");
  EXPECT_GE(level.x, view.x) << "the page's first button is in view";
  EXPECT_LE(level.x + level.width, view.x + view.width);
  ExpectLaidOut({"BackButton", "Title", "StarCount", "Levels", "ButtonLeft", "ButtonRight", "MenuPoints"}, {});
  Press("Level25");  // closed: the press lands on it and nothing happens
  Wait(0.5f);
  EXPECT_EQ(Current(), "LevelsScene");
}

TEST_F(MenuPicturesPhoneTest, WinDialog) {
  PlayLevelWithMachine(7);
  Win(2);
  ASSERT_TRUE(GameController::instance()->isWin);
  const UIImage* shot = WinDialog::instance()->screenshotImage.get();
  ASSERT_NE(shot->texture, nullptr) << "the picture of the solved machine";
  EXPECT_EQ(shot->texture->height(), 480);
  EXPECT_EQ(shot->texture->width(), 480);  // 1280 / 720 rounds down to one height
  Save("win_dialog.png");
  ExpectLaidOut({"CloseButton", "AgainButton", "NextButton"}, {"CloseButton", "AgainButton", "NextButton"});
  ExpectLaidOut({"PictureFrame", "Run"}, {});
}

// Windows narrower than 4:3: the picture shrinks with the screen's shape, and the dialog's buttons
// stay inside its frame, apart and large enough for a finger.
class MenuPicturesNarrowTest : public MenuPicturesTest, public ::testing::WithParamInterface<Vector2> {
 protected:
  void SetUp() override {
    frame = GetParam();
    MenuPicturesTest::SetUp();
  }
};

TEST_P(MenuPicturesNarrowTest, WinDialogButtonsStayInsideItsFrame) {
  PlayLevelWithMachine(7);
  Win(2);
  ASSERT_TRUE(GameController::instance()->isWin);
  Save("win_dialog_" + std::to_string(int(frame.x)) + "x" + std::to_string(int(frame.y)) + ".png");
  ExpectLaidOut({"WinDialog"}, {});
  ExpectLaidOut({"CloseButton", "AgainButton", "NextButton"}, {"CloseButton", "AgainButton", "NextButton"});
  const Rect dialog = ScreenRect("WinDialog");
  for (const char* name : {"CloseButton", "AgainButton", "NextButton", "PictureFrame", "Run"}) {
    const Rect r = ScreenRect(name);
    EXPECT_GE(r.x, dialog.x) << name;
    EXPECT_LE(r.x + r.width, dialog.x + dialog.width) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPicturesNarrowTest, ::testing::Values(Vector2{900, 720}, Vector2{720, 720}));

TEST_F(MenuPicturesPhoneTest, PauseDialog) {
  PlayLevelWithMachine(7);
  Press("PauseButton");
  Wait(1.1f);
  Save("pause_dialog.png");
  ExpectLaidOut({"ContinueButton", "RestartButton", "ExitButton"}, {"ContinueButton", "RestartButton", "ExitButton"});
}

}  // namespace
}  // namespace cw
