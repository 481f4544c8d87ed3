// The level selection as a player meets it: which page it opens on, what each button shows for
// the stored progress, and turning the pages by swiping, by the arrows and by the dots.
#include <SDL.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenusFixture.h"
#include "game/LevelsPackManager.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIText.h"
#include "ui/ShortMessage.h"
#include "ui/LevelsUI.h"
#include "ui/MenuPoints.h"
#include "ui/ScrollMenu.h"
#include "ui/StarsLevel.h"

namespace cw {
namespace {

TEST(ScrollMenuPages, PositionAndLevelToPage) {
  // Five pages: 0.25 of the scroll per page, the nearest page wins, an exact half rounds down.
  struct P {
    float pos;
    int page;
  };
  for (const P& c : {P{0, 0}, P{0.6f, 2}, P{0.63f, 3}, P{0.625f, 2}, P{0.126f, 1}, P{0.124f, 0},
                     P{-0.2f, 0}, P{1, 4}, P{1.3f, 4}, P{std::nanf(""), 0}})
    EXPECT_EQ(ScrollMenu::StepByPos(c.pos, 0.25f, 5), c.page) << c.pos;
  EXPECT_EQ(ScrollMenu::StepByPos(0.7f, 0, 1), 0) << "a single page has nowhere to go";

  // Twelve levels a page: 1..12 on page 0, 13..24 on page 1 ...; out-of-range numbers stay in.
  struct L {
    int level, page;
  };
  for (const L& c : {L{1, 0}, L{11, 0}, L{12, 0}, L{13, 1}, L{24, 1}, L{25, 2}, L{30, 2}, L{60, 4}, L{0, 0},
                     L{-5, 0}, L{999, 4}})
    EXPECT_EQ(ScrollMenu::PageOfLevel(c.level, 12, 5), c.page) << c.level;
}

class LevelSelectionTest : public MenusFixture {
 protected:
  static ScrollMenu* Menu() { return ScrollMenu::instance(); }
  static float Pos() { return Menu()->scroll->horizontalNormalizedPosition(); }
  static LevelsUI* Level(int n) {
    SceneObject* o = SceneManager::Current()->Find("Level" + std::to_string(n));
    return o ? o->GetComponent<LevelsUI>() : nullptr;
  }
  static bool Active(const Ref<SceneObject>& o) { return o && o->activeInHierarchy(); }
  static int ActiveCount(const std::vector<Ref<SceneObject>>& v) {
    int n = 0;
    for (const auto& o : v) n += Active(o);
    return n;
  }
  /// The page shown: the glide has landed and the dot and arrows agree.
  void ExpectPage(int page) {
    ScrollMenu* m = Menu();
    EXPECT_EQ(m->currentStep(), page);
    EXPECT_NEAR(Pos(), 0.25f * float(page), 1e-3f);
    EXPECT_EQ(m->buttonLeft->interactable, page != 0);
    EXPECT_EQ(m->buttonRight->interactable, page != 4);
    const MenuPoints* dots = m->mpoints.get();
    ASSERT_EQ(dots->points.size(), 5u);
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(dots->points[size_t(i)]->color == dots->activeColor, i == page) << "dot " << i;
  }
};

TEST_F(LevelSelectionTest, OpensOnThePageOfTheLastOpenedLevel) {
  struct C {
    int stored;  // "lastOpenedLevelPack 1"; 0 stores nothing (first visit)
    int page;
  };
  for (const C& c : {C{0, 0}, C{11, 0}, C{12, 0}, C{25, 2}, C{60, 4}, C{400, 4}}) {
    PlayerData::Reset();
    if (c.stored) Store("lastOpenedLevelPack 1", c.stored);
    Open("LevelsScene");
    SCOPED_TRACE(c.stored);
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->countMenu, 5);
    EXPECT_FLOAT_EQ(Menu()->menuStep, 0.25f);
    ExpectPage(c.page);
    EXPECT_EQ(GameManager::curLevelsPack, &PlayerData::packs().front()) << "the screen makes pack 0 current";
  }
}

TEST_F(LevelSelectionTest, ButtonsShowTheStoredProgress) {
  // Levels 1 and 2 solved (2 and 3 stars); the opening rule keeps four more open.
  Store("LevelAccess0", 2);
  Store("LevelStars0", 2);
  Store("LevelAccess1", 2);
  Store("LevelStars1", 3);
  Open("LevelsScene");

  // Every button knows its number from its place: page (n - 1) / 12, slot (n - 1) % 12.
  for (int n = 1; n <= 60; ++n) {
    LevelsUI* l = Level(n);
    ASSERT_NE(l, nullptr) << n;
    EXPECT_EQ(l->levelNumber(), n);
    Transform* page = l->transform()->parent();
    EXPECT_EQ(page->gameObject()->name(), "Page" + std::to_string((n - 1) / 12 + 1)) << n;
    EXPECT_EQ(l->transform()->GetSiblingIndex(), (n - 1) % 12) << n;
  }
  EXPECT_EQ(SceneManager::Current()->Find("Level61"), nullptr) << "only the playable levels show";

  struct Look {
    int level;
    bool clickable, number, lock, done;
    int stars;  // filled stars shown (of the three empty ones) when done
  };
  // A locked level shows its number under the lock and still answers a tap.
  for (const Look& c : {Look{1, true, true, false, true, 2}, Look{2, true, true, false, true, 3},
                        Look{3, true, true, false, false, 0}, Look{6, true, true, false, false, 0},
                        Look{7, true, true, true, false, 0}, Look{60, true, true, true, false, 0}}) {
    SCOPED_TRACE(c.level);
    LevelsUI* l = Level(c.level);
    EXPECT_EQ(l->GetComponent<Button>()->interactable, c.clickable);
    EXPECT_EQ(Active(l->levelText), c.number);
    EXPECT_EQ(Active(l->lockIco), c.lock);
    EXPECT_EQ(Active(l->doneIco), c.done);
    EXPECT_EQ(l->stars->gameObject()->activeSelf(), c.done);
    if (c.done) {
      EXPECT_EQ(ActiveCount(l->stars->whiteStars), 3);
      EXPECT_EQ(ActiveCount(l->stars->yellowStars), c.stars);
    }
  }
}

TEST_F(LevelSelectionTest, SwipesArrowsAndDotsTurnThePages) {
  Open("LevelsScene");
  RectTransform* view = Menu()->scroll->viewport.get();
  const float page = view->screenRect().width;
  ExpectPage(0);

  // A swipe of a little over half a page, starting on a level button: the next page glides in
  // and the level under the finger does not start.
  Swipe(Where("Level6"), {-0.55f * page, 0});
  Wait(1.1f);
  ExpectPage(1);
  EXPECT_EQ(Current(), "LevelsScene");
  // Less than half a page springs back; past the last page stays on the last.
  Swipe(view->screenCenter(), {-0.4f * page, 0});
  Wait(1.1f);
  ExpectPage(1);

  Press("ButtonRight");
  Wait(0.5f);
  EXPECT_EQ(Menu()->currentStep(), 2) << "arrows and dot follow at once";
  EXPECT_GT(Pos(), 0.25f);
  Wait(0.6f);
  ExpectPage(2);

  Press("Point5");
  Wait(1.1f);
  ExpectPage(4);
  Swipe(view->screenCenter(), {-0.9f * page, 0});
  Wait(1.1f);
  ExpectPage(4);
  Press("ButtonRight");  // not clickable on the last page
  Wait(1.1f);
  ExpectPage(4);

  Press("ButtonLeft");
  Wait(1.1f);
  ExpectPage(3);
  Swipe(view->screenCenter(), {0.8f * page, 0});
  Wait(1.1f);
  ExpectPage(2);
}

TEST_F(LevelSelectionTest, AQuickSwipeWithinOneFrameStillTurnsThePage) {
  // A slow frame (a busy machine, a debug build) gets the whole swipe at once from SDL's queue:
  // the press, the motion and the release. The press counts where it happened.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  Open("LevelsScene");
  const float page = Menu()->scroll->viewport->screenRect().width;
  const Vector2 from = Where("Level6");
  const int height = 720;  // the layout's frame
  auto at = [&](Uint32 type, float x) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(x);
      e.motion.y = int(float(height) - from.y);
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(x);
      e.button.y = int(float(height) - from.y);
    }
    return e;
  };
  Frames(1, [&] {
    std::vector<SDL_Event> swipe{at(SDL_MOUSEBUTTONDOWN, from.x)};
    for (int i = 1; i <= 6; ++i) swipe.push_back(at(SDL_MOUSEMOTION, from.x - 0.65f * page * float(i) / 6));
    swipe.push_back(at(SDL_MOUSEBUTTONUP, from.x - 0.65f * page));
    for (SDL_Event& e : swipe) SDL_PushEvent(&e);
    SDL_Event e;
    while (SDL_PollEvent(&e)) Input::ProcessSdlEvent(e, height);
  });
  Wait(1.2f);
  ExpectPage(1);
  EXPECT_EQ(Current(), "LevelsScene");
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST_F(LevelSelectionTest, ALevelButtonStartsItsLevelAndAClosedOneSaysItIsLocked) {
  Open("LevelsScene");
  Press("Level5");  // closed on a first start
  Wait(1);
  EXPECT_EQ(Current(), "LevelsScene");
  EXPECT_EQ(GameController::curLevel, 0);
  ASSERT_NE(ShortMessage::instance(), nullptr);
  EXPECT_TRUE(ShortMessage::instance()->inUse);
  EXPECT_NE(ShortMessage::instance()->message->text.find("5"), std::string::npos);
  EXPECT_NE(ShortMessage::instance()->message->text.find("locked"), std::string::npos);

  Press("Level3");
  Wait(0.1f);
  EXPECT_EQ(Current(), "LevelsScene") << "the screen fades out first";
  EXPECT_EQ(GameController::curLevel, 3);
  Wait(0.5f);
  EXPECT_EQ(Current(), "PlayScene");
  EXPECT_EQ(GameManager::curLevelsPack->curLocalLevel, 3);
  EXPECT_EQ(PreferenceStore::GetInt("lastOpenedLevelPack 1", 0), 3) << "the screen opens there next time";
}

// A phone held upright: the page is 3 x 4, the title has a row of its own, the arrows sit beside
// the dots, and every control of the first page is on screen, apart from the others and large
// enough to read and to hit.
class UprightLevelSelectionTest : public LevelSelectionTest {
 protected:
  UprightLevelSelectionTest() { frame = {390, 844}; }

  struct Control {
    std::string name;
    Rect r;
  };
  /// The screen rectangles of the named objects, after checking each lies on the frame and none
  /// overlaps another.
  std::vector<Control> ExpectOnScreenApart(const std::vector<std::pair<std::string, SceneObject*>>& objects) {
    if (CanvasSystem* c = CanvasSystem::Current()) c->Layout();
    std::vector<Control> controls;
    for (const auto& [name, o] : objects) {
      RectTransform* rt = o ? o->GetComponent<RectTransform>() : nullptr;
      EXPECT_NE(rt, nullptr) << name;
      controls.push_back({name, rt ? rt->screenRect() : Rect{}});
    }
    for (const Control& c : controls) {
      SCOPED_TRACE(c.name);
      EXPECT_GE(c.r.x, 0);
      EXPECT_GE(c.r.y, 0);
      EXPECT_LE(c.r.x + c.r.width, frame.x);
      EXPECT_LE(c.r.y + c.r.height, frame.y);
    }
    for (size_t i = 0; i < controls.size(); ++i)
      for (size_t j = i + 1; j < controls.size(); ++j) {
        const Rect &a = controls[i].r, &b = controls[j].r;
        const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
        const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
        EXPECT_FALSE(w > 0 && h > 0) << controls[i].name << " overlaps " << controls[j].name;
      }
    return controls;
  }
  static std::vector<std::pair<std::string, SceneObject*>> Named(const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, SceneObject*>> v;
    for (const std::string& n : names) v.emplace_back(n, SceneManager::Current()->Find(n));
    return v;
  }
};

TEST_F(UprightLevelSelectionTest, ControlsFitApartAndALevelButtonOpensItsLevel) {
  Open("LevelsScene");
  Wait(0.5f);
  std::vector<std::string> names{"Title", "BackButton", "StarCount", "ButtonLeft", "ButtonRight"};
  for (int n = 1; n <= 12; ++n) names.push_back("Level" + std::to_string(n));
  auto objects = Named(names);
  const MenuPoints* dots = Menu()->mpoints.get();
  ASSERT_NE(dots, nullptr);
  for (size_t i = 0; i < dots->points.size(); ++i)
    objects.emplace_back("dot " + std::to_string(i), dots->points[i]->gameObject());
  const std::vector<Control> controls = ExpectOnScreenApart(objects);

  // Three levels a row, four rows: the first page still holds levels 1 to 12, in reading order.
  const Rect one = controls[5].r, three = controls[7].r, four = controls[8].r, twelve = controls[16].r;
  EXPECT_NEAR(one.y, three.y, 0.5f);
  EXPECT_LT(four.x, three.x);
  EXPECT_GT(one.y, twelve.y) << "level 1 on the top row (screen y grows upward)";
  for (const Rect& r : {one, twelve}) {
    EXPECT_GE(std::min(r.width, r.height), 60) << "a finger-sized, readable button";
    EXPECT_NEAR(r.width / r.height, 1, 0.15f) << "about square";
  }

  Press("Level2");
  Wait(0.6f);
  EXPECT_EQ(Current(), "PlayScene");
  EXPECT_EQ(GameController::curLevel, 2);
}

TEST_F(UprightLevelSelectionTest, TheMainMenuFitsApart) {
  Open("StartScene");
  Wait(0.5f);
  ExpectOnScreenApart(Named({"Title", "Tagline", "PlayButton", "SandBoxButton", "SandBoxButtonLabel",
                             "LevelBuilderButton", "LevelBuilderButtonLabel", "TrainingButton", "CloudButton",
                             "CreditsButton", "SettingsButton"}));
}

}  // namespace
}  // namespace cw
