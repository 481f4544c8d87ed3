// The slider under a real mouse: SDL's own events, through SDL's queue, into the pointer.
#include <SDL.h>

#include <vector>

#include "UITestScene.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIFactory.h"

namespace cw {
namespace {

class SliderTest : public UITestScene {
 protected:
  void SetUp() override {
    UITestScene::SetUp();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  }
  void TearDown() override {
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    UITestScene::TearDown();
  }
  /// One frame fed with a mouse event pushed to SDL's queue and polled back, y down from the top.
  void Mouse(Uint32 type, Vector2 p) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = int(p.x);
      e.motion.y = int(720 - p.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = int(p.x);
      e.button.y = int(720 - p.y);
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    Frame([] {
      SDL_Event got;
      while (SDL_PollEvent(&got)) Input::ProcessSdlEvent(got, 1280, 720);
    });
  }
};

TEST_F(SliderTest, PressAndDragSetTheValueFromThePointerWithinItsEnds) {
  Canvas* canvas = MakeCanvas();
  Slider* s = UIFactory::CreateSlider(canvas->transform(), "Volume", {400, 40}, 1);
  s->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {400, 40});
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  Frame();
  // The track runs from x 440 to 840 at the middle of the screen.
  Mouse(SDL_MOUSEBUTTONDOWN, {540, 360});
  EXPECT_NEAR(s->value(), 0.25f, 0.01f);
  Mouse(SDL_MOUSEMOTION, {640, 362});
  Mouse(SDL_MOUSEMOTION, {740, 400});  // off the track in height: the drag still follows
  EXPECT_NEAR(s->value(), 0.75f, 0.01f);
  Mouse(SDL_MOUSEMOTION, {1200, 360});
  EXPECT_FLOAT_EQ(s->value(), 1);
  Mouse(SDL_MOUSEBUTTONUP, {1200, 360});
  Mouse(SDL_MOUSEMOTION, {440, 360});
  EXPECT_FLOAT_EQ(s->value(), 1) << "released: moving over it changes nothing";
  EXPECT_GE(seen.size(), 3u);
  EXPECT_FLOAT_EQ(seen.back(), 1);

  // The fill reaches the value; a value set in code is clamped and shown the same way.
  s->SetValueWithoutNotify(-3);
  EXPECT_FLOAT_EQ(s->value(), 0);
  EXPECT_FLOAT_EQ(s->fillRect->anchorMax.x, 0);
  s->SetValue(0.5f);
  EXPECT_FLOAT_EQ(s->handleRect->anchorMin.x, 0.5f);
  EXPECT_FLOAT_EQ(seen.back(), 0.5f);
}

}  // namespace
}  // namespace cw
