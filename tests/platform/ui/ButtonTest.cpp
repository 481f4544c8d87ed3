/*
 * Drives a button with simulated mouse and touch input and checks when it clicks, how its image is
 * tinted and what cancels a press. The fixture puts one button on a canvas that also carries a
 * group, and a listener counts clicks into a field the tests compare. Input takes effect as frames
 * run, so the expectations follow the frame that delivers the event.
 */
#include "platform/ui/Button.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

class ButtonTest : public UITestScene {
 protected:
  void SetUp() override {
    UITestScene::SetUp();
    Canvas* c = MakeCanvas();
    // The group sits on the canvas object, above the button, so its flag has to reach the button
    // through the hierarchy.
    group = c->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* rt = MakeRect(c->transform(), "Play", {0.5f, 0.5f}, {0, 0}, {200, 80});
    image = rt->gameObject()->AddComponent<UIImage>();
    button = rt->gameObject()->AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // The button covers 540..740 by 320..400, so kOnEdge is 10 px inside its top-right corner and
  // kOff is 200 px above its top edge.
  static constexpr Vector2 kOn{640, 360}, kOnEdge{730, 390}, kOff{640, 600};
  CanvasGroup* group = nullptr;
  UIImage* image = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

TEST_F(ButtonTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* name;
    Vector2 press, release;
    bool interactable, groupInteractable;
    int clicks;
  } cases[] = {
      {"press and release over it", kOn, kOn, true, true, 1},
      {"slide within it", kOn, kOnEdge, true, true, 1},
      {"released elsewhere", kOn, kOff, true, true, 0},
      {"pressed elsewhere, released over it", kOff, kOn, true, true, 0},
      {"not interactable", kOn, kOn, false, true, 0},
      {"in a non-interactable group", kOn, kOn, true, false, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clicks = 0;
    button->interactable = k.interactable;
    group->interactable = k.groupInteractable;
    MouseDown(k.press);
    MouseDrag(k.press, k.release, 4);
    EXPECT_EQ(clicks, 0);
    MouseUp(k.release);
    // Extra frames give a late or repeated click the chance to show up in the count.
    Frame();
    Frame();
    EXPECT_EQ(clicks, k.clicks);
  }
}

TEST_F(ButtonTest, ATapWithinOneFrameOrByFingerClicksOnce) {
  // What a script's `press` does: the release arrives with the press and shows a frame later.
  Frame([] {
    Input::SetMousePosition(kOn);
    Input::SetMouseButton(0, true);
    Input::SetMouseButton(0, false);
  });
  EXPECT_EQ(clicks, 0);
  Frame();
  EXPECT_EQ(clicks, 1);

  Frame([] { Input::SetTouch(4, TouchPhase::Began, kOn); });
  Frame([] { Input::SetTouch(4, TouchPhase::Moved, kOnEdge); });
  Frame([] { Input::SetTouch(4, TouchPhase::Ended, kOnEdge); });
  // The count carries on from the mouse tap above: one click from that and one from this finger,
  // which slid but stayed on the button.
  EXPECT_EQ(clicks, 2);
  // A second finger coming and going while the first is held does nothing.
  Frame([] { Input::SetTouch(0, TouchPhase::Began, kOff); });
  Frame([] { Input::SetTouch(1, TouchPhase::Began, kOn); });
  Frame([] { Input::SetTouch(1, TouchPhase::Ended, kOn); });
  Frame([] { Input::SetTouch(0, TouchPhase::Ended, kOff); });
  EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, TintFollowsThePointer) {
  image->color = Color::white();
  Frame();
  EXPECT_EQ(image->tint(), button->colors.normalColor);
  MouseDown(kOn);
  // The tint is compared exactly, so it is given ten frames to settle first.
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Pressed);
  EXPECT_EQ(image->tint(), button->colors.pressedColor);
  MouseMove(kOff);  // held, but off it: no longer shown pressed
  EXPECT_EQ(button->currentSelectionState(), SelectionState::Normal);
  MouseUp(kOff);
  button->interactable = false;
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(image->tint(), button->colors.disabledColor);
  // The image's own colour is white and 1 is passed in, which leaves the disabled tint's alpha as
  // the result.
  EXPECT_EQ(image->DrawColor(1).a, button->colors.disabledColor.a);
}

TEST_F(ButtonTest, SwitchingPointerDispatchOffCancelsThePress) {
  EventSystem& events = CanvasSystem::Current()->eventSystem();
  MouseDown(kOn);
  EXPECT_TRUE(button->isPointerDown());
  events.enabled = false;
  MouseUp(kOn);
  EXPECT_FALSE(button->isPointerDown());
  MouseDown(kOn);
  MouseUp(kOn);
  EXPECT_EQ(clicks, 0);
  events.enabled = true;
  MouseDown(kOn);
  MouseUp(kOn);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, AClickThatDestroysItsButtonIsSafe) {
  // This runs after the counting listener from SetUp. Once it has fired, button and image dangle,
  // so the rest of the test touches just the scene and the counter.
  button->onClick.AddListener([this] { scene->DestroyImmediate(button->gameObject()); });
  MouseDown(kOn);
  MouseUp(kOn);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(scene->Find("Play"), nullptr);
  MouseDown(kOn);
  MouseUp(kOn);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace cw
