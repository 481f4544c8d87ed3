/*
 * Builds the screen that lists shared levels: a fixed set of row buttons, a status line, and
 * arrows with a page text. Build makes every row once, hidden and empty, and hands the widgets to
 * the CommunityLevels component, which the clicks then call to open a row or change the page. The
 * callbacks keep Refs and test them before use. MenuScreen::Begin comes first, as it gives the
 * canvas, and MenuScreen::End comes last.
 */
#include "content/screens/CommunityScene.h"

#include <string>
#include <vector>

#include "content/screens/MenuScreen.h"
#include "online/CommunityLevels.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "text/Localize.h"
#include "ui/LevelsBackButton.h"
#include "ui/MenuStyle.h"
#include "ui/ScreenOrientation.h"
#include "ui/UIStyle.h"

namespace cw {

namespace {

// Steps of 80 with rows of 72 leave 8 between neighbours.
constexpr float kRowWidth = 940, kRowHeight = 72, kRowStep = 80;

// An empty one-line label: it shrinks to fit its box instead of wrapping, and takes no pointer
// hits, so a click on a row's text reaches the row's button.
UIText* Text(Transform* parent, const std::string& name, float size, Vector2 anchor, Vector2 at, Vector2 box,
             TextAlign align, bool bold, Color color) {
  UIText* t = UIFactory::CreateText(parent, name, "", size, box, color);
  t->GetComponent<RectTransform>()->Place(anchor, at, box);
  t->alignment = align;
  t->bold = bold;
  t->wrap = false;
  t->bestFit = true;
  t->raycastTarget = false;
  return t;
}

}  // namespace

void CommunityScene::Build(Scene& s) {
  BuildScope build(&s);
  Canvas* canvas = MenuScreen::Begin(s);
  Transform* root = canvas->transform();
  CommunityLevels* list = s.CreateObject("CommunityLevels")->AddComponent<CommunityLevels>();

  Button* back = MenuScreen::RoundButton(root, "BackButton", IconKind::Back, MenuStyle::kRoundSize);
  back->GetComponent<RectTransform>()->Place({0, 1}, {MenuStyle::kEdge, -MenuStyle::kEdge},
                                             {MenuStyle::kRoundSize, MenuStyle::kRoundSize});
  back->gameObject()->AddComponent<LevelsBackButton>();
  UIText* title = UIFactory::CreateText(root, "Title", "Community levels", 60, {700, 90});
  title->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -MenuStyle::kEdge - 3}, {700, 90});
  title->bold = true;
  title->wrap = false;
  title->bestFit = true;
  title->raycastTarget = false;
  title->shadowColor = Color(0, 0, 0, 0.45f);
  title->shadowOffset = {0, -3};
  Localize::Add(title);

  Ref<CommunityLevels> ref = list;
  for (int i = 0; i < CommunityLevels::kPerPage; ++i) {
    Button* b = UIFactory::CreateButton(root, "CommunityLevel" + std::to_string(i + 1), "", {kRowWidth, kRowHeight},
                                        MenuStyle::kOpen);
    // The same place as the landscape branch of the layout below: row 2 stands at 212 - 2 * 80 =
    // 52. Change both together.
    b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 212 - kRowStep * float(i)}, {kRowWidth, kRowHeight});
    b->GetComponent<UIImage>()->cornerRadius = 18;
    Transform* t = b->transform();
    CommunityLevels::Row row;
    row.button = b;
    row.name = Text(t, "Name", 30, {0, 0.5f}, {28, 12}, {460, 40}, TextAlign::Left, true, UIStyle::kText);
    row.author = Text(t, "Author", 20, {0, 0.5f}, {28, -20}, {460, 26}, TextAlign::Left, false, UIStyle::kText);
    row.plays = Text(t, "Plays", 22, {1, 0.5f}, {-330, 0}, {170, 40}, TextAlign::Center, false, UIStyle::kText);
    row.best = Text(t, "Best", 24, {1, 0.5f}, {-120, 0}, {220, 40}, TextAlign::Center, true, MenuStyle::kGold);
    // i is the row on the page, counted from 0, while the object's name counts from 1.
    b->onClick.AddListener([ref, i] {
      if (ref) ref->Open(i);
    });
    // Hidden until there is something to show: its four texts are still empty.
    b->gameObject()->SetActive(false);
    list->rows.push_back(row);
  }
  list->status = Text(root, "CommunityStatus", 30, {0.5f, 0.5f}, {0, 0}, {900, 60}, TextAlign::Center, false,
                      UIStyle::kText);
  // Undoes two settings of Text: a long status breaks into lines at full size instead of
  // shrinking.
  list->status->wrap = true;
  list->status->bestFit = false;

  auto arrow = [&](const char* name, IconKind icon, float x) {
    Button* b = MenuScreen::RoundButton(root, name, icon, 84);
    b->GetComponent<RectTransform>()->Place({0.5f, 0}, {x, MenuStyle::kEdge}, {84, 84});
    return b;
  };
  list->prev = arrow("CommunityPrevButton", IconKind::ArrowLeft, -200);
  list->next = arrow("CommunityNextButton", IconKind::ArrowRight, 200);
  list->pageText = Text(root, "CommunityPage", 30, {0.5f, 0}, {0, MenuStyle::kEdge + 42}, {280, 50}, TextAlign::Center,
                        true, UIStyle::kText);
  // Held upright: the title gets a row of its own under the back button, the rows are narrower
  // with the plays under the best time, and the status wraps.
  const Ref<RectTransform> titleRect = title->GetComponent<RectTransform>();
  const Ref<UIText> status = list->status;
  // A copy, taken after the loop has filled the list: the layout callback outlives this function,
  // and rows added later would not be moved.
  std::vector<CommunityLevels::Row> rows = list->rows;
  // The canvas from Begin must carry a ScreenOrientation, as it is used unchecked here.
  canvas->GetComponent<ScreenOrientation>()->AddLayout([titleRect, status, rows](bool upright) {
    // Upright the title starts 12 under the round back button; landscape it shares the button's
    // row.
    const float top = upright ? MenuStyle::kEdge + MenuStyle::kRoundSize + 12 : MenuStyle::kEdge + 3;
    if (titleRect) titleRect->Place({0.5f, 1}, {0, -top}, {upright ? 640.0f : 700.0f, 90});
    const float width = upright ? 680 : kRowWidth, first = upright ? 300 : 212;
    for (size_t i = 0; i < rows.size(); ++i) {
      const CommunityLevels::Row& r = rows[i];
      if (Button* b = r.button.get())
        b->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, first - kRowStep * float(i)}, {width, kRowHeight});
      // Upright, the best time (12 above the middle) shares the name's line and the plays (20
      // below) share the author's.
      const float nameWidth = upright ? 400.0f : 460.0f;
      if (UIText* t = r.name.get()) t->GetComponent<RectTransform>()->Place({0, 0.5f}, {28, 12}, {nameWidth, 40});
      if (UIText* t = r.author.get()) t->GetComponent<RectTransform>()->Place({0, 0.5f}, {28, -20}, {nameWidth, 26});
      if (UIText* t = r.plays.get())
        t->GetComponent<RectTransform>()->Place({1, 0.5f}, upright ? Vector2{-24, -20} : Vector2{-330, 0},
                                                {upright ? 220.0f : 170.0f, upright ? 26.0f : 40.0f});
      if (UIText* t = r.best.get())
        t->GetComponent<RectTransform>()->Place({1, 0.5f}, upright ? Vector2{-24, 12} : Vector2{-120, 0}, {220, 40});
    }
    if (status) status->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {upright ? 640.0f : 900.0f, 120});
  });

  // The page is read at the click, so the arrows follow whatever page the list shows by then.
  list->prev->onClick.AddListener([ref] {
    if (ref) ref->ShowPage(ref->page() - 1);
  });
  list->next->onClick.AddListener([ref] {
    if (ref) ref->ShowPage(ref->page() + 1);
  });
  MenuScreen::End(s, canvas);
}

}  // namespace cw
