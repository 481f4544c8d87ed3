/*
 * Builds the level choice screen: pages of numbered level buttons in a scroll view, arrows and
 * dots for the pages, and the stars won so far. Here the first pack in PlayerData is read only for
 * the title and the star count; each button gets a LevelsUI that is handed its lock, tick, stars
 * and texts. Build gathers the movable rectangles in a Layout, and the canvas's ScreenOrientation
 * gets a callback to Layout::Apply that places them for landscape or upright. MenuScreen::Begin
 * gives the canvas and must come first.
 */
#include "content/screens/LevelsScene.h"

#include <string>
#include <vector>

#include "content/screens/MenuScreen.h"
#include "game/LevelsPackManager.h"
#include "game/PlayerData.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/LevelsBackButton.h"
#include "ui/LevelsSceneUI.h"
#include "ui/LevelsScreens.h"
#include "ui/LevelsUI.h"
#include "ui/MenuPoints.h"
#include "ui/MenuStyle.h"
#include "ui/ScreenOrientation.h"
#include "ui/ScrollMenu.h"
#include "ui/ShortMessage.h"
#include "ui/StarsLevel.h"

#include "game/LevelsSceneController.h"
#include "online/CommunityBests.h"

namespace cw {

namespace {

constexpr Vector2 kButton{150, 136};
constexpr float kSide = 132;     // room for an arrow at each side of the pages
constexpr float kTop = 138;      // the title band
constexpr float kBottom = 86;    // the dots
// Held upright: the title gets a row of its own under the corner controls, the arrows stand at
// the bottom corners beside the dots, and a page is 3 levels wide and 4 high.
constexpr int kUprightColumns = 3;
constexpr float kUprightSide = 24;
// The title's row in sum: 12 under the corner controls, 90 for the title, 14 before the pages.
// Layout::Apply places the title with the same 12 and 90, so change them together.
constexpr float kUprightTop = MenuStyle::kEdge + MenuStyle::kRoundSize + 12 + 90 + 14;
constexpr float kUprightBottom = MenuStyle::kEdge + MenuStyle::kRoundSize + 28;

// A bold one-line label that shrinks to its box and takes no pointer hits, so on a level button
// the press goes to the button.
UIText* Label(Transform* parent, const std::string& name, const std::string& text, float size, Vector2 box) {
  UIText* t = UIFactory::CreateText(parent, name, text, size, box);
  t->bold = true;
  t->wrap = false;
  t->bestFit = true;
  t->raycastTarget = false;
  t->shadowColor = Color(0, 0, 0, 0.45f);
  t->shadowOffset = {0, -3};
  return t;
}

// The number n counts from 1. Returns the button's rectangle with its pivot in the middle and no
// anchors set; Layout::Apply puts both anchors on the centre of a cell, which with a position of
// zero centres the button there.
RectTransform* MakeLevelButton(Transform* page, int n) {
  Button* b = UIFactory::CreateButton(page, "Level" + std::to_string(n), "", kButton, MenuStyle::kOpen);
  RectTransform* rt = b->GetComponent<RectTransform>();
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = kButton;
  b->GetComponent<UIImage>()->cornerRadius = 30;
  // A closed level is drawn by its colour and lock, not by the disabled tint.
  b->colors.disabledColor = Color::white();
  Transform* t = b->transform();
  // All parts are built for every level, whatever its state, and handed to ui one by one; this
  // function never asks whether the level is open or done.
  LevelsUI* ui = b->gameObject()->AddComponent<LevelsUI>();

  UIText* number = Label(t, "LevelText", std::to_string(n), 64, kButton);
  number->GetComponent<RectTransform>()->Stretch(8, 6, 8, 6);
  ui->levelText = number->gameObject();

  UIIcon* lock = UIIcon::Create(t, "Lock", IconKind::Lock, MenuStyle::kLockIcon);
  lock->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {68, 68});
  lock->shadowColor = Color(0, 0, 0, 0.3f);
  ui->lockIco = lock->gameObject();

  // The tick of a solved level, on the corner like a badge.
  UIImage* badge = UIFactory::CreatePanel(t, "Done", {50, 50}, Color::white());
  badge->shape = ImageShape::Circle;
  badge->gradient = false;
  badge->outlineWidth = 3;
  badge->outlineColor = UIFactory::Shade(MenuStyle::kDone, -0.3f);
  badge->shadowOffset = {0, -3};
  badge->shadowSoftness = 2;
  badge->raycastTarget = false;
  // Over the corner, but inside the page's clip on the top row.
  badge->GetComponent<RectTransform>()->Place({1, 1}, {12, 8}, {50, 50});
  UIIcon::Create(badge->transform(), "Tick", IconKind::Check, MenuStyle::kDone)
      ->GetComponent<RectTransform>()
      ->Stretch(9, 9, 9, 9);
  ui->doneIco = badge->gameObject();

  const float star = 38, pitch = 40;
  RectTransform* row = UIFactory::CreateRect(t, "Stars", {pitch * LevelsScene::kStars, star});
  row->Place({0.5f, 0}, {0, 12}, {pitch * LevelsScene::kStars, star});
  StarsLevel* stars = row->gameObject()->AddComponent<StarsLevel>();
  for (int i = 0; i < LevelsScene::kStars; ++i) {
    const std::string k = std::to_string(i + 1);
    const Vector2 at{pitch * float(i) + (pitch - star) / 2, 0};
    // A slot and a gold star at the same spot; both lists get them in the same order, so index i
    // means star i + 1 in each.
    UIIcon* empty = UIIcon::Create(row->transform(), "WhiteStar" + k, IconKind::StarSlot, MenuStyle::kStarSlot);
    empty->GetComponent<RectTransform>()->Place({0, 0}, at, {star, star});
    UIIcon* gold = UIIcon::Create(row->transform(), "YellowStar" + k, IconKind::Star, MenuStyle::kGold);
    gold->GetComponent<RectTransform>()->Place({0, 0}, at, {star, star});
    stars->whiteStars.push_back(empty->gameObject());
    stars->yellowStars.push_back(gold->gameObject());
  }
  ui->stars = stars;

  // The game server's best time, in the gap under the button.
  UIText* board = UIFactory::CreateText(t, "BoardText", "", 18, {kButton.x, 22});
  board->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, -12}, {kButton.x, 22});
  board->bold = true;
  board->wrap = false;
  board->bestFit = true;
  board->raycastTarget = false;
  board->color = MenuStyle::kGold;
  board->shadowColor = Color(0, 0, 0, 0.6f);
  board->shadowOffset = {0, -2};
  board->gameObject()->SetActive(false);
  ui->boardText = board;
  return rt;
}

// Where the screen's controls stand, landscape or upright.
struct Layout {
  Ref<RectTransform> title, scroll, left, right, dots;
  std::vector<Ref<RectTransform>> levels;  // in level order

  void Apply(bool upright) const {
    const Vector2 round{MenuStyle::kRoundSize, MenuStyle::kRoundSize};
    const int columns = upright ? kUprightColumns : LevelsScene::kColumns;
    // Upright the same levels fill 3 columns, so kColumns * kRows must divide by 3, or the last
    // row would have no room: 12 levels make 4 rows.
    const int rows = LevelsScene::kColumns * LevelsScene::kRows / columns;
    if (title) title->Place({0.5f, 1}, {0, upright ? -(MenuStyle::kEdge + MenuStyle::kRoundSize + 12) : -MenuStyle::kEdge - 3},
                            {upright ? 640.0f : 440.0f, 90});
    if (scroll) {
      if (upright)
        scroll->Stretch(kUprightSide, kUprightBottom, kUprightSide, kUprightTop);
      else
        scroll->Stretch(kSide, kBottom, kSide, kTop);
    }
    // Landscape, the arrow is centred in the side band, and (86 - 138) / 2 = -26 moves it from the
    // canvas's middle to the middle of the pages, which lie lower because the title band is taller
    // than the dots' band.
    const float arrowX = upright ? MenuStyle::kEdge : (kSide - MenuStyle::kRoundSize) / 2;
    const float arrowAnchorY = upright ? 0.0f : 0.5f;
    const float arrowY = upright ? MenuStyle::kEdge : (kBottom - kTop) / 2;
    if (left) left->Place({0, arrowAnchorY}, {arrowX, arrowY}, round);
    if (right) right->Place({1, arrowAnchorY}, {-arrowX, arrowY}, round);
    // Upright the dots sit level with the arrows.
    if (dots) dots->Place({0.5f, 0}, {0, upright ? MenuStyle::kEdge + (MenuStyle::kRoundSize - 60) / 2 : 14.0f},
                          {60.0f * LevelsScene::kPages, 60});
    const int perPage = LevelsScene::kColumns * LevelsScene::kRows;
    for (size_t i = 0; i < levels.size(); ++i) {
      if (!levels[i]) continue;
      // Here k is the cell on the page, so the pages all use the same anchors. Upright with 12 a
      // page, i = 16 (level 17) gives k = 4, r = 1, c = 1: x = 1.5 / 3 = 0.5 and y = 1 - 1.5 / 4 =
      // 0.625. Row 0 is at the top, where y is near 1.
      const int k = int(i) % perPage, r = k / columns, c = k % columns;
      const Vector2 anchor{(float(c) + 0.5f) / float(columns), 1 - (float(r) + 0.5f) / float(rows)};
      levels[i]->SetAnchors(anchor, anchor);
    }
  }
};

// The stars won over the pack, out of all there are.
void StarCount(Transform* root) {
  // There must be at least one pack: front() is not checked.
  const LevelsPackManager& pack = PlayerData::packs().front();
  int won = 0;
  // Levels count from 1. The sum is taken once, at the build; the text does not follow later wins.
  for (int n = 1; n <= PlayerData::kPackPlayableLevels; ++n) won += pack.GetLevelStars(n);
  UIImage* pill = UIFactory::CreatePanel(root, "StarCount", {230, 76}, Color(0, 0, 0, 0.28f));
  pill->gradient = false;
  pill->outlineWidth = 0;
  pill->shadowColor = Color::clear();
  pill->cornerRadius = 38;
  pill->raycastTarget = false;
  pill->GetComponent<RectTransform>()->Place({1, 1}, {-MenuStyle::kEdge, -MenuStyle::kEdge - 10}, {230, 76});
  UIIcon* icon = UIIcon::Create(pill->transform(), "Star", IconKind::Star, MenuStyle::kGold);
  icon->GetComponent<RectTransform>()->Place({0, 0.5f}, {12, 0}, {56, 56});
  UIText* text = Label(pill->transform(), "Count",
                       std::to_string(won) + "/" + std::to_string(PlayerData::kPackPlayableLevels * LevelsScene::kStars),
                       36, {150, 60});
  text->GetComponent<RectTransform>()->Place({1, 0.5f}, {-16, 0}, {150, 60});
  text->alignment = TextAlign::Center;
}

}  // namespace

void LevelsScene::Build(Scene& s) {
  BuildScope build(&s);
  Canvas* canvas = MenuScreen::Begin(s);
  Transform* root = canvas->transform();
  s.CreateObject("LevelsSceneUI")->AddComponent<LevelsSceneUI>();
  s.CreateObject("LevelsSceneController")->AddComponent<LevelsSceneController>();
  s.CreateObject("CommunityBests")->AddComponent<CommunityBests>();

  Button* back = MenuScreen::RoundButton(root, "BackButton", IconKind::Back, MenuStyle::kRoundSize);
  back->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge},
                                             {MenuStyle::kRoundSize, MenuStyle::kRoundSize});
  back->gameObject()->AddComponent<LevelsBackButton>();
  // A pack with every level done says so where the screen's name stands.
  const LevelsPackManager& pack = PlayerData::packs().front();
  bool complete = true;
  // The loop ends at the first level that is not done; if level 3 is not, level 4 is never asked.
  for (int n = 1; n <= PlayerData::kPackPlayableLevels && complete; ++n)
    complete = pack.GetLevelAccess(n) == LevelAccessType::done;
  UIText* title = Label(root, "Title", complete ? "Completed" : "Select Level", 56, {440, 90});
  Localize::Add(title);
  Layout layout;
  layout.title = title->GetComponent<RectTransform>();
  StarCount(root);
  // Says why a locked level does not open.
  ShortMessage::Create(canvas);

  // The pages: the content spans kPages viewports, each child one page of kColumns x kRows.
  ScrollRect* scroll = UIFactory::CreateScrollView(root, "Levels", {1000, 480}, 1000);
  layout.scroll = scroll->GetComponent<RectTransform>();
  RectTransform* content = scroll->content.get();
  // Anchors past 1 make the content kPages viewports wide. With 3 pages, page 2 would run from 1/3
  // to 2/3 of it, exactly one viewport, and it follows when a turn of the screen resizes the
  // scroll view.
  content->SetAnchors({0, 0}, {float(kPages), 1});
  content->sizeDelta = {0, 0};
  content->gameObject()->AddComponent<LevelsScreens>();
  int n = 0;
  for (int p = 0; p < kPages; ++p) {
    RectTransform* page = UIFactory::CreateRect(content->transform(), "Page" + std::to_string(p + 1), {0, 0});
    page->SetAnchors({float(p) / kPages, 0}, {float(p + 1) / kPages, 1});
    page->sizeDelta = {0, 0};
    // The count n runs on over the pages, so levels[i] is level i + 1, the order Layout::Apply
    // counts on.
    for (int k = 0; k < kColumns * kRows; ++k) layout.levels.push_back(MakeLevelButton(page->transform(), ++n));
  }
  ScrollMenu* menu = scroll->gameObject()->AddComponent<ScrollMenu>();

  Button* left = MenuScreen::RoundButton(root, "ButtonLeft", IconKind::ArrowLeft, MenuStyle::kRoundSize);
  Button* right = MenuScreen::RoundButton(root, "ButtonRight", IconKind::ArrowRight, MenuStyle::kRoundSize);
  layout.left = left->GetComponent<RectTransform>();
  layout.right = right->GetComponent<RectTransform>();
  Ref<ScrollMenu> m = menu;
  left->onClick.AddListener([m] {
    if (m) m->OnButtonLeft();
  });
  right->onClick.AddListener([m] {
    if (m) m->OnButtonRight();
  });
  menu->buttonLeft = left;
  menu->buttonRight = right;

  MenuPoints* dots = MenuPoints::Create(root, kPages);
  layout.dots = dots->GetComponent<RectTransform>();
  menu->mpoints = dots;
  // The lambda takes a copy of layout, so this comes after the last rectangle is stored; a control
  // set later would be an empty Ref in the copy and be skipped. The canvas must carry a
  // ScreenOrientation, used unchecked.
  canvas->GetComponent<ScreenOrientation>()->AddLayout([layout](bool upright) { layout.Apply(upright); });

  MenuScreen::End(s, canvas);
}

}  // namespace cw
