/*
 * Checks how the canvas system turns a screen point into an ordered list of hit controls, finds
 * controls by name, applies group alpha when drawing and routes pointer events. The tests build
 * small trees of centred boxes on a 1280 by 720 screen, then compare hit names joined into a
 * string, pixels read back from the display, or a log of events. Expected positions are in pixels
 * from the bottom left, so a box at offset (x, y) from the canvas centre is centred on (640 + x,
 * 360 + y).
 */
#include "platform/ui/CanvasSystem.h"

#include <string>

#include "platform/render/Image.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

class CanvasSystemTest : public UITestScene {
 protected:
  // Anchored to the middle of its parent, so pos is the offset between the two centres when the
  // parent is centred on its own pivot, as boxes made here are.
  UIImage* Box(Transform* parent, const char* name, Vector2 pos, Vector2 size) {
    return MakeRect(parent, name, {0.5f, 0.5f}, pos, size)->gameObject()->AddComponent<UIImage>();
  }
  // Joins the names in hit order, so one string comparison checks both membership and order; no
  // hits gives an empty string.
  static std::string Names(const std::vector<RaycastResult>& hits) {
    std::string s;
    for (const auto& h : hits) s += (s.empty() ? "" : ",") + h.gameObject->name();
    return s;
  }
};

TEST_F(CanvasSystemTest, RaycastListsTopMostFirst) {
  // The overlay canvas is made first but sorts above.
  Canvas* top = MakeCanvas("Overlay", 5);
  Canvas* base = MakeCanvas("Base", 0);
  Box(top->transform(), "Toast", {0, 0}, {50, 50});
  UIImage* panel = Box(base->transform(), "Panel", {0, 0}, {600, 400});
  Box(panel->transform(), "First", {0, 0}, {200, 200});
  Box(panel->transform(), "Second", {50, 0}, {200, 200});
  const Vector2 centre{640, 360};
  // All four boxes cover the centre. Higher sorting order comes first, then later siblings before
  // earlier ones, and children before their parent.
  EXPECT_EQ(Names(CanvasSystem::RaycastAll(centre)), "Toast,Second,First,Panel");
  // x = 760 is past First, which ends at 740, but still within Second, which spans 590..790.
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640 + 120, 360})), "Second,Panel");
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({5, 5})), "");
  EXPECT_TRUE(CanvasSystem::IsPointerOverUI(centre));
  EXPECT_FALSE(CanvasSystem::IsPointerOverUI({5, 5}));

  // Raising a sibling puts it on top.
  panel->transform()->Find("First")->SetAsLastSibling();
  // Now below Base's order of 0, so Toast drops behind everything on that canvas.
  top->sortingOrder = -1;
  EXPECT_EQ(Names(CanvasSystem::RaycastAll(centre)), "First,Second,Panel,Toast");
}

TEST_F(CanvasSystemTest, RaycastSkipsWhatCannotBeHit) {
  Canvas* c = MakeCanvas();
  UIImage* panel = Box(c->transform(), "Panel", {0, 0}, {600, 400});
  // Each of the next boxes covers the centre but is ruled out for a different reason: inactive
  // object, raycastTarget off, component disabled, and a group that lets rays through.
  Box(panel->transform(), "Hidden", {0, 0}, {100, 100})->gameObject()->SetActive(false);
  Box(panel->transform(), "Label", {0, 0}, {100, 100})->raycastTarget = false;
  Box(panel->transform(), "Off", {0, 0}, {100, 100})->SetEnabled(false);
  UIImage* passThrough = Box(panel->transform(), "Glass", {0, 0}, {100, 100});
  CanvasGroup* g = passThrough->gameObject()->AddComponent<CanvasGroup>();
  g->blocksRaycasts = false;
  // Has no group of its own; it is skipped or hit according to the setting on Glass above it.
  Box(passThrough->transform(), "UnderGlass", {0, 0}, {50, 50});
  UIImage* round = Box(panel->transform(), "Round", {200, 0}, {100, 100});
  round->shape = ImageShape::Circle;
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640, 360})), "Panel");
  g->blocksRaycasts = true;
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640, 360})), "UnderGlass,Glass,Panel");
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({840, 360})), "Round,Panel");
  // The point is inside the 100 by 100 box but about 64 px from its centre, beyond the circle's
  // radius of 50.
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({840 + 45, 360 + 45})), "Panel");  // the circle's corner is empty
  c->SetEnabled(false);
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640, 360})), "");
}

TEST_F(CanvasSystemTest, BrokenPlacementsDrawAndHitNothing) {
  Canvas* c = MakeCanvas();
  UIImage* nan = Box(c->transform(), "Nan", {0, 0}, {100, 100});
  // A NaN position must not spread into drawing or hit tests.
  nan->GetComponent<RectTransform>()->anchoredPosition = {std::nanf(""), 0};
  UIImage* flat = Box(c->transform(), "Flat", {0, 0}, {100, 100});
  // Zero width scale collapses this box and, through inheritance, its child.
  flat->transform()->SetLocalScale({0, 1, 1});
  Box(flat->transform(), "UnderFlat", {0, 0}, {10, 10});
  // Clearing to black right before the frame means a non-zero pixel at the centre could come only
  // from one of these white boxes.
  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(Display::ReadPixels().at(640, 360)[0], 0);
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640, 360})), "");
  Vector2 p;
  EXPECT_TRUE(CanvasSystem::FindControlCenter("Flat", &p));  // still there, just flat
}

TEST_F(CanvasSystemTest, MaskedChildrenAreHitOnlyInsideTheMask) {
  Canvas* c = MakeCanvas();
  UIImage* view = Box(c->transform(), "View", {0, 0}, {200, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  Box(view->transform(), "Inside", {0, 0}, {50, 50});
  // Centred on x = 940, far outside the view's 540..740, so the second query lands on its
  // rectangle yet must find nothing.
  Box(view->transform(), "Beyond", {300, 0}, {50, 50});
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({640, 360})), "Inside,View");
  EXPECT_EQ(Names(CanvasSystem::RaycastAll({940, 360})), "");
}

TEST_F(CanvasSystemTest, FindControlCenterFindsActiveNamedControls) {
  Canvas* c = MakeCanvas();
  Box(c->transform(), "PlayButton", {100, -50}, {120, 60});
  Box(c->transform(), "Gone", {0, 0}, {10, 10})->gameObject()->SetActive(false);
  // Two of a name: the one scrolled out of its view loses to the one on show.
  UIImage* view = Box(c->transform(), "View", {-300, 0}, {100, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  // Centred on x = 740, while the view spans 290..390. The next one is centred on 350 and is the
  // one to be found, although it comes second.
  Box(view->transform(), "Level", {400, 0}, {40, 40});
  Box(view->transform(), "Level", {10, 0}, {40, 40});
  // A plain object without a RectTransform; having the right name is not enough to be found.
  scene->CreateObject("NotUI");

  Vector2 p;
  ASSERT_TRUE(CanvasSystem::FindControlCenter("PlayButton", &p));
  EXPECT_NEAR(p.x, 740, 0.01f);
  EXPECT_NEAR(p.y, 310, 0.01f);
  ASSERT_TRUE(CanvasSystem::FindControlCenter("Level", &p));
  EXPECT_NEAR(p.x, 350, 0.01f);
  EXPECT_FALSE(CanvasSystem::FindControlCenter("Gone", &p));
  EXPECT_FALSE(CanvasSystem::FindControlCenter("NotUI", &p));
  EXPECT_FALSE(CanvasSystem::FindControlCenter("Nobody", &p));
  // Half the size in both directions scales the canvas by 0.5, so the x of 740 becomes 370.
  Display::Resize(640, 360);
  ASSERT_TRUE(CanvasSystem::FindControlCenter("PlayButton", &p));
  EXPECT_NEAR(p.x, 370, 0.01f);
}

TEST_F(CanvasSystemTest, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* c = MakeCanvas();
  UIImage* outer = Box(c->transform(), "Outer", {-300, 0}, {400, 300});
  // The parents are drawn fully transparent so that they add nothing to the pixels sampled; their
  // groups still pass alpha down.
  outer->color = Color::clear();
  CanvasGroup* g1 = outer->gameObject()->AddComponent<CanvasGroup>();
  g1->alpha = 0.5f;
  Box(outer->transform(), "Half", {0, 0}, {100, 100});
  UIImage* inner = Box(outer->transform(), "Inner", {0, -200}, {10, 10});
  inner->color = Color::clear();
  CanvasGroup* g2 = inner->gameObject()->AddComponent<CanvasGroup>();
  g2->alpha = 0.5f;
  Box(inner->transform(), "Quarter", {150, 0}, {100, 100});
  UIImage* own = Box(c->transform(), "Own", {300, 0}, {100, 100});
  own->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  own->gameObject()->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  const Image img = Display::ReadPixels();
  // Image rows count down from the top while the test's y counts up from the bottom: in a 720 px
  // high image, y = 160 is row 559.
  auto red = [&img](int x, int y) { return int(img.at(x, img.height() - 1 - y)[0]); };
  EXPECT_NEAR(red(340, 360), 128, 2);        // white at half alpha over black
  // Quarter is centred on (490, 160), and 0.5 * 0.5 * 255 is about 64.
  EXPECT_NEAR(red(340 + 150, 160), 64, 2);   // nested groups multiply
  EXPECT_NEAR(red(940, 360), 128, 2);
  g1->alpha = 0;
  Display::BeginFrame(Color::black());
  Engine::Frame(1.0f / 60);
  EXPECT_EQ(Display::ReadPixels().at(340, 360)[0], 0);
}

TEST_F(CanvasSystemTest, PointerEventsGoToTheNearestHandlerAndHoverFollowsTheMouse) {
  Canvas* c = MakeCanvas();
  UIImage* card = Box(c->transform(), "Card", {0, 0}, {300, 200});
  EventTrigger* t = card->gameObject()->AddComponent<EventTrigger>();
  std::string seen;
  for (auto [type, word] : {std::pair{EventTriggerType::PointerEnter, "enter"}, {EventTriggerType::PointerExit, "exit"},
                            {EventTriggerType::PointerDown, "down"}, {EventTriggerType::PointerUp, "up"},
                            {EventTriggerType::PointerClick, "click"}})
    t->AddListener(type, [&seen, w = std::string(word)](PointerEventData&) { seen += w + " "; });
  Box(card->transform(), "Icon", {0, 0}, {50, 50});  // no handlers: presses go up to the card

  MouseMove({640, 360});
  EXPECT_EQ(seen, "enter ");
  MouseDown({640, 360});
  // The release is a few pixels from the press but still on the card, so it counts as a click.
  MouseUp({645, 362});
  MouseMove({10, 10});
  EXPECT_EQ(seen, "enter down up click exit ");

  // A finger hovers only while down.
  seen.clear();
  Frame([] { Input::SetTouch(0, TouchPhase::Began, {640, 360}); });
  Frame([] { Input::SetTouch(0, TouchPhase::Ended, {640, 360}); });
  Frame();
  EXPECT_EQ(seen, "enter down up click exit ");
  // The lifted finger must not leave the card recorded as hovered.
  EXPECT_EQ(CanvasSystem::Current()->eventSystem().hovered(), nullptr);
}

}  // namespace
}  // namespace cw
