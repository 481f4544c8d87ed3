#include "platform/ui/ScrollRect.h"

#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/UIFactory.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

// A paging strip as on the level screen: a 400 px viewport over 1200 px of content, three pages
// with a button on each.
class ScrollRectTest : public UITestScene {
 protected:
  void SetUp() override {
    UITestScene::SetUp();
    Canvas* c = UIFactory::CreateCanvas(scene, "Canvas");
    scroll = UIFactory::CreateScrollView(c->transform(), "Levels", {416, 216}, 1200);
    scroll->inertia = false;
    for (int i = 0; i < 3; ++i) {
      Button* b = UIFactory::CreateButton(scroll->content->transform(), "Page" + std::to_string(i), "Go", {160, 80});
      b->GetComponent<RectTransform>()->Place({0, 0.5f}, {120.0f + 400.0f * i, 0}, {160, 80});
      b->onClick.AddListener([this] { ++clicks; });
    }
    scroll->onBeginDrag.AddListener([this] { log += "begin "; });
    scroll->onEndDrag.AddListener([this] { log += "end "; });
    scroll->onValueChanged.AddListener([this](Vector2) { ++changes; });
    Frame();
  }
  float Pos() const { return scroll->horizontalNormalizedPosition(); }

  ScrollRect* scroll = nullptr;
  std::string log;
  int clicks = 0, changes = 0;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndReportsBeginAndEnd) {
  EXPECT_NEAR(Pos(), 0, 1e-4f);
  const Vector2 onButton{600, 360};  // on the first page's button
  MouseDown(onButton);
  MouseDrag(onButton, onButton - Vector2{100, 0}, 10);
  EXPECT_EQ(log, "begin ");
  EXPECT_TRUE(scroll->dragging());
  MouseUp(onButton - Vector2{100, 0});
  EXPECT_EQ(log, "begin end ");
  // The press turned into a scroll: the button does not click, though it moved along under the pointer.
  EXPECT_EQ(clicks, 0);
  // The content follows the pointer from where it was pressed, though the drag is only
  // recognised a step later.
  EXPECT_NEAR(Pos(), 100.0f / 800.0f, 1e-3f);
  EXPECT_GT(changes, 0);
  // A short press without a drag still clicks the button it lands on.
  const Vector2 first = scroll->content->transform()->Find("Page0")->gameObject()->GetComponent<RectTransform>()->screenCenter();
  MouseDown(first);
  MouseUp(first);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(log, "begin end ");
}

TEST_F(ScrollRectTest, NormalizedPositionMapsToTheScrollableRange) {
  RectTransform* view = scroll->viewport.get();
  scroll->SetHorizontalNormalizedPosition(1);
  EXPECT_NEAR(Pos(), 1, 1e-4f);
  EXPECT_NEAR(scroll->content->screenRect().x + 1200, view->screenRect().x + 400, 0.01f);
  scroll->SetHorizontalNormalizedPosition(0.5f);
  EXPECT_NEAR(scroll->content->anchoredPosition.x, -400, 0.01f);
  scroll->SetHorizontalNormalizedPosition(std::nanf(""));
  EXPECT_NEAR(Pos(), 0.5f, 1e-4f);
  Frame();
  EXPECT_EQ(changes, 1);  // reported once, in the frame it moved

  // Content narrower than the view cannot scroll.
  scroll->content->sizeDelta.x = 300;
  scroll->SetHorizontalNormalizedPosition(1);
  Frame();
  EXPECT_NEAR(Pos(), 0, 1e-4f);
}

TEST_F(ScrollRectTest, AnElasticEdgeGivesWayAndSpringsBack) {
  const Vector2 p{640, 300};
  MouseDown(p);
  MouseDrag(p, p + Vector2{300, 0}, 10);  // past the left end
  const float pulled = scroll->content->anchoredPosition.x;
  EXPECT_GT(pulled, 20);
  EXPECT_LT(pulled, 300 - 10);  // follows the finger less than all the way
  MouseUp(p + Vector2{300, 0});
  for (int i = 0; i < 30; ++i) Frame();  // half a second
  EXPECT_NEAR(scroll->content->anchoredPosition.x, 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCoastsAfterAFlickAndAWheelScrolls) {
  scroll->inertia = true;
  scroll->decelerationRate = 0.01f;  // settles within a second or two
  const Vector2 p{700, 300};
  MouseDown(p);
  MouseDrag(p, p - Vector2{150, 0}, 5);
  MouseUp(p - Vector2{150, 0});
  const float atRelease = Pos();
  EXPECT_LT(scroll->velocity().x, -100);  // viewport units per second, content moving left
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_GT(Pos(), atRelease + 0.01f);
  for (int i = 0; i < 120 && !(scroll->velocity() == Vector2{}); ++i) Frame();
  EXPECT_EQ(scroll->velocity(), Vector2{});
  const float settled = Pos();
  Frame();
  EXPECT_EQ(Pos(), settled);

  // Clamped: a hard flick stops dead at the end.
  scroll->movementType = MovementType::Clamped;
  scroll->SetVelocity({-50000, 0});
  Frame();
  EXPECT_NEAR(Pos(), 1, 1e-4f);
  EXPECT_EQ(scroll->velocity(), Vector2{});

  scroll->SetHorizontalNormalizedPosition(0);
  Frame([] {
    Input::SetMousePosition({640, 360});
    Input::AddWheel(1);
  });
  EXPECT_NEAR(scroll->content->anchoredPosition.x, -scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollRectTest, AControlInTheStripHandsItsDragsToTheView) {
  // The pattern of a part button in a scrolling strip: it takes the press and passes drags on.
  RectTransform* first = scroll->content->transform()->Find("Page0")->gameObject()->GetComponent<RectTransform>();
  EventTrigger* trigger = first->gameObject()->AddComponent<EventTrigger>();
  std::string seen;
  trigger->AddListener(EventTriggerType::PointerDown, [&](PointerEventData&) { seen += "down "; });
  trigger->AddListener(EventTriggerType::PointerUp, [&](PointerEventData&) { seen += "up "; });
  trigger->AddListener(EventTriggerType::PointerClick, [&](PointerEventData&) { seen += "click "; });
  trigger->AddListener(EventTriggerType::BeginDrag, [&](PointerEventData& d) {
    seen += "begin ";
    scroll->OnBeginDrag(d);
  });
  trigger->AddListener(EventTriggerType::Drag, [&](PointerEventData& d) {
    if (seen.find("drag") == std::string::npos) seen += "drag ";
    scroll->OnDrag(d);
  });
  trigger->AddListener(EventTriggerType::EndDrag, [&](PointerEventData& d) {
    seen += "end ";
    scroll->OnEndDrag(d);
  });
  const Vector2 p = first->screenCenter();
  MouseDown(p);
  MouseDrag(p, p + Vector2{-100, 120}, 5);
  MouseUp(p + Vector2{-100, 120});
  // Released off the control (above it): no click; the view scrolled along sideways.
  EXPECT_EQ(seen, "down begin drag up end ");
  EXPECT_EQ(log, "begin end ");
  EXPECT_NEAR(Pos(), 100.0f / 800.0f, 1e-3f);
  EXPECT_EQ(clicks, 0);
  seen.clear();
  const Vector2 now = first->screenCenter();
  MouseDown(now);
  MouseUp(now);
  EXPECT_EQ(seen, "down up click ");
}

}  // namespace
}  // namespace cw
