#include "content/screens/LevelsScene.h"

#include <string>

#include "content/screens/MenuScreen.h"
#include "game/LevelsPackManager.h"
#include "game/PlayerData.h"
#include "tutorial/Localize.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/LevelsBackButton.h"
#include "ui/LevelsSceneUI.h"
#include "ui/LevelsScreens.h"
#include "ui/LevelsUI.h"
#include "ui/MenuPoints.h"
#include "ui/MenuStyle.h"
#include "ui/ScrollMenu.h"
#include "ui/StarsLevel.h"

#include "game/LevelsSceneController.h"

namespace cw {

namespace {

constexpr Vector2 kButton{150, 136};
constexpr float kSide = 132;     // room for an arrow at each side of the pages
constexpr float kTop = 138;      // the title band
constexpr float kBottom = 86;    // the dots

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

void MakeLevelButton(Transform* page, int n, Vector2 anchor) {
  Button* b = UIFactory::CreateButton(page, "Level" + std::to_string(n), "", kButton, MenuStyle::kOpen);
  RectTransform* rt = b->GetComponent<RectTransform>();
  rt->SetAnchors(anchor, anchor);
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = kButton;
  b->GetComponent<UIImage>()->cornerRadius = 30;
  // A closed level is drawn by its colour and lock, not by the disabled tint.
  b->colors.disabledColor = Color::white();
  Transform* t = b->transform();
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
    UIIcon* empty = UIIcon::Create(row->transform(), "WhiteStar" + k, IconKind::StarSlot, MenuStyle::kStarSlot);
    empty->GetComponent<RectTransform>()->Place({0, 0}, at, {star, star});
    UIIcon* gold = UIIcon::Create(row->transform(), "YellowStar" + k, IconKind::Star, MenuStyle::kGold);
    gold->GetComponent<RectTransform>()->Place({0, 0}, at, {star, star});
    stars->whiteStars.push_back(empty->gameObject());
    stars->yellowStars.push_back(gold->gameObject());
  }
  ui->stars = stars;
}

Button* Arrow(Transform* root, const std::string& name, IconKind icon, float x, float anchorX) {
  Button* b = MenuScreen::RoundButton(root, name, icon, MenuStyle::kRoundSize);
  b->GetComponent<RectTransform>()->Place({anchorX, 0.5f}, {x, (kBottom - kTop) / 2}, {MenuStyle::kRoundSize,
                                                                                       MenuStyle::kRoundSize});
  return b;
}

// The stars won over the pack, out of all there are.
void StarCount(Transform* root) {
  const LevelsPackManager& pack = PlayerData::packs().front();
  int won = 0;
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

  Button* back = MenuScreen::RoundButton(root, "BackButton", IconKind::Back, MenuStyle::kRoundSize);
  back->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge},
                                             {MenuStyle::kRoundSize, MenuStyle::kRoundSize});
  back->gameObject()->AddComponent<LevelsBackButton>();
  // A pack with every level done says so where the screen's name stands.
  const LevelsPackManager& pack = PlayerData::packs().front();
  bool complete = true;
  for (int n = 1; n <= PlayerData::kPackPlayableLevels && complete; ++n)
    complete = pack.GetLevelAccess(n) == LevelAccessType::done;
  UIText* title = Label(root, "Title", complete ? "Completed" : "Select Level", 56, {440, 90});
  Localize::Add(title);
  title->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -MenuStyle::kEdge - 3}, {440, 90});
  StarCount(root);

  // The pages: the content spans kPages viewports, each child one page of kColumns x kRows.
  ScrollRect* scroll = UIFactory::CreateScrollView(root, "Levels", {1000, 480}, 1000);
  scroll->GetComponent<RectTransform>()->Stretch(kSide, kBottom, kSide, kTop);
  RectTransform* content = scroll->content.get();
  content->SetAnchors({0, 0}, {float(kPages), 1});
  content->sizeDelta = {0, 0};
  content->gameObject()->AddComponent<LevelsScreens>();
  int n = 0;
  for (int p = 0; p < kPages; ++p) {
    RectTransform* page = UIFactory::CreateRect(content->transform(), "Page" + std::to_string(p + 1), {0, 0});
    page->SetAnchors({float(p) / kPages, 0}, {float(p + 1) / kPages, 1});
    page->sizeDelta = {0, 0};
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c)
        MakeLevelButton(page->transform(), ++n, {(float(c) + 0.5f) / kColumns, 1 - (float(r) + 0.5f) / kRows});
  }
  ScrollMenu* menu = scroll->gameObject()->AddComponent<ScrollMenu>();

  Button* left = Arrow(root, "ButtonLeft", IconKind::ArrowLeft, (kSide - MenuStyle::kRoundSize) / 2, 0);
  Button* right = Arrow(root, "ButtonRight", IconKind::ArrowRight, -(kSide - MenuStyle::kRoundSize) / 2, 1);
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
  dots->GetComponent<RectTransform>()->Place({0.5f, 0}, {0, 14}, {60.0f * kPages, 60});
  menu->mpoints = dots;

  MenuScreen::End(s, canvas);
}

}  // namespace cw
