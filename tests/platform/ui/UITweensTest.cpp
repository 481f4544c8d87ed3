/*
 * Steps tweens with simulated frames of 1/60 second, so a test can stop halfway, compare values,
 * then run past the end.
 */
#include "platform/ui/UITweens.h"

#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UITestScene.h"

namespace cw {
namespace {

using UITweensTest = UITestScene;

TEST_F(UITweensTest, TweensMoveAnchoredPositionAndFadeGroupsAndGraphics) {
  Canvas* c = MakeCanvas();
  RectTransform* panel = MakeRect(c->transform(), "Dialog", {0.5f, 0.5f}, {0, 500}, {300, 200});
  CanvasGroup* group = panel->gameObject()->AddComponent<CanvasGroup>();
  UIImage* img = panel->gameObject()->AddComponent<UIImage>();
  bool shown = false;
  UITweens::AnchorPos(panel, {0, 0}, 0.5f).SetEase(Ease::InOutBack).OnComplete([&shown] { shown = true; });
  UITweens::Alpha(group, 0.25f, 0.5f).SetEase(Ease::Linear);
  UITweens::Color(img, Color(1, 0, 0, 1), 0.5f);
  // 15 frames are 0.25 of the 0.5 seconds, so the linear fade from 1 to 0.25 stands at 0.625.
  for (int i = 0; i < 15; ++i) Frame();
  EXPECT_FALSE(shown);
  EXPECT_NEAR(group->alpha, 0.625f, 0.01f);  // halfway
  // That makes 31 frames, one more than the nominal 30, so rounding in the summed steps cannot
  // leave a tween unfinished.
  for (int i = 0; i < 16; ++i) Frame();
  EXPECT_TRUE(shown);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 0));
  EXPECT_FLOAT_EQ(group->alpha, 0.25f);
  EXPECT_EQ(img->color, Color(1, 0, 0, 1));
  // The laid-out rectangle follows the tweened position.
  EXPECT_NEAR(panel->screenRect().y, 360 - 100, 0.01f);

  Log::SetQuiet(true);
  EXPECT_TRUE(UITweens::AnchorPos(nullptr, {1, 1}, 1).done());
  // The cast selects the CanvasGroup overload, which a bare nullptr does not name.
  EXPECT_TRUE(UITweens::Alpha(static_cast<CanvasGroup*>(nullptr), 0, 1).done());
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cw
