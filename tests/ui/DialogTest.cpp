/*
 * Drives a modal dialog, the fader that dims the screen behind it, and a sliding tool panel
 * through whole frames of a headless scene. The tests call Show or Fade, let Wait run the frames
 * of the slide, then read the panel position, the dimmer's alpha and enabled state, and the input
 * lock. Callback counters tell when a slide has really ended, while the lock is expected to change
 * at the moment of the call.
 */
#include "ui/Dialog.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "ui/DialogFixture.h"
#include "ui/FadeScene.h"
#include "platform/ui/PanelTween.h"

namespace cw {
namespace {

class DialogTest : public DialogFixture {
 protected:
  // The base SetUp must run first: the canvas that the fader and the dialog are built on is null
  // until then.
  void SetUp() override {
    DialogFixture::SetUp();
    fader = FadeScene::Create(canvas);
    dialog = Dialog::Create(canvas, "PauseDialog", "Level 3");
    dialog->pfnOnEndShow.AddListener([this] { ++shown; });
    dialog->pfnOnEndHide.AddListener([this] { ++hidden; });
    Button* close = dialog->AddButton("Continue", "Continue");
    close->onClick.AddListener([this] { dialog->Show(false); });
  }
  float y() const { return dialog->rt->anchoredPosition.y; }
  UIImage* dimmer() const { return fader->GetComponent<UIImage>(); }
  /// A press and release on empty play field, left of the dialog.
  void TouchPlayField() { Click({frame.x * 0.06f, frame.y / 2}); }

  FadeScene* fader = nullptr;
  Dialog* dialog = nullptr;
  int shown = 0, hidden = 0;
};

TEST_F(DialogTest, ShowLocksAndDimsThenTheButtonHidesAndUnlocks) {
  Frame();
  EXPECT_FLOAT_EQ(y(), dialog->hidePosition);
  TouchPlayField();
  // Kept as a baseline, so the check under the open dialog asks only that the count stands still,
  // whatever number one click publishes.
  const int before = inputEvents;
  EXPECT_GT(before, 0) << "the play field hears presses while no dialog is up";

  dialog->Show(true);
  EXPECT_TRUE(input->lockInput) << "locked at once, not at the end of the slide";
  EXPECT_TRUE(fader->isFade);
  EXPECT_TRUE(dimmer()->enabled());
  TouchPlayField();
  EXPECT_EQ(inputEvents, before) << "presses stop reaching the play screen";

  // The click took two frames, so this ends 32 frames (about 0.53 s) into the slide; the next half
  // second brings it to 62 frames, just past its end.
  Wait(0.5f);
  EXPECT_EQ(shown, 0);
  EXPECT_LT(y(), dialog->hidePosition);
  EXPECT_GT(y(), dialog->showPosition);
  Wait(0.5f);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(y(), dialog->showPosition);
  EXPECT_FLOAT_EQ(dialog->rt->anchoredPosition.x, 0);
  EXPECT_NEAR(dimmer()->color.a, fader->fadeIn, 1e-4f);

  // The player presses the dialog's button.
  Click(Where("Continue"));
  EXPECT_FALSE(input->lockInput) << "unlocked as the slide out starts";
  EXPECT_FALSE(fader->isFade);
  Wait(1.0f);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(shown, 1);
  EXPECT_FLOAT_EQ(y(), dialog->hidePosition);
  EXPECT_NEAR(dimmer()->color.a, 0, 1e-4f);
  EXPECT_FALSE(dimmer()->enabled());
  TouchPlayField();
  EXPECT_GT(inputEvents, before);
}

TEST_F(DialogTest, LockFaderHandsTheDimmedScreenToTheNextDialog) {
  Dialog* next = Dialog::Create(canvas, "ReplayDialog", "Replay");
  dialog->Show(true);
  Wait(1.0f);
  // Set before Show(false), since a hide otherwise releases the lock as it starts, not when it
  // ends.
  dialog->lockFader = true;
  dialog->Show(false);
  next->Show(true);
  Wait(1.1f);
  // Counts the first dialog alone; no listener is attached to the second.
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(y(), dialog->hidePosition);
  EXPECT_TRUE(input->lockInput) << "hiding with lockFader leaves the screen locked";
  EXPECT_TRUE(dimmer()->enabled());
  EXPECT_NEAR(dimmer()->color.a, fader->fadeIn, 1e-4f);

  next->Show(false);
  Wait(1.1f);
  EXPECT_FALSE(input->lockInput);
  EXPECT_FALSE(dimmer()->enabled());
}

TEST_F(DialogTest, SecondShowDuringASlideRunsBothToTheirEnds) {
  dialog->Show(true);
  Wait(0.5f);
  dialog->Show(false);
  // 30 + 33 frames put the first slide at 1.05 s, ended, and the second at 0.55 s, still under
  // way. The next 30 frames finish the second one.
  Wait(0.55f);
  EXPECT_EQ(shown, 1) << "the first slide still ends and calls back";
  EXPECT_EQ(hidden, 0);
  Wait(0.5f);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(y(), dialog->hidePosition);
  EXPECT_FALSE(input->lockInput);
}

TEST_F(DialogTest, ShowPositionFollowsTheCameraWhenAsked) {
  camera->transform()->SetPosition({3, 42, -10});
  dialog->positionByCamera = true;
  dialog->Show(true);
  Wait(1.05f);
  EXPECT_FLOAT_EQ(dialog->showPosition, 42);
  EXPECT_FLOAT_EQ(y(), 42);
}

TEST_F(DialogTest, DimmingAgainDuringAnUndimStaysDimmed) {
  fader->Fade(true);
  Wait(1.0f);
  fader->Fade(false);
  EXPECT_FALSE(input->lockInput);
  Wait(0.5f);
  fader->Fade(true);
  EXPECT_TRUE(input->lockInput);
  // Long enough to pass the moment when the interrupted undim would have finished and disabled the
  // dimmer.
  Wait(1.2f);
  EXPECT_TRUE(dimmer()->enabled()) << "the cut-off undim must not switch the dimmer off";
  EXPECT_NEAR(dimmer()->color.a, fader->fadeIn, 1e-4f);
}

TEST_F(DialogTest, DialogWithoutFaderStillLocksInput) {
  // The fixture's fader pointer dangles from here on, so nothing below may use it or dimmer().
  scene->DestroyImmediate(fader->gameObject());
  SceneObject* o = scene->CreateObject("Panel", canvas->transform());
  o->AddComponent<RectTransform>();
  Dialog* bare = o->AddComponent<Dialog>();
  bare->Show(true);
  EXPECT_TRUE(input->lockInput);
  Wait(1.0f);
  // Nothing here sets the positions: 0 shown and 500 hidden are the component's own defaults.
  EXPECT_FLOAT_EQ(bare->rt->anchoredPosition.y, 0);
  bare->Show(false);
  EXPECT_FALSE(input->lockInput);
  Wait(1.0f);
  EXPECT_FLOAT_EQ(bare->rt->anchoredPosition.y, 500);
}

TEST_F(DialogTest, PanelTweenSlidesBetweenItsPositionsWithoutLocking) {
  SceneObject* o = scene->CreateObject("ToolsPanel", canvas->transform());
  auto* rt = o->AddComponent<RectTransform>();
  rt->anchoredPosition = {-300, 0};
  PanelTween* p = o->AddComponent<PanelTween>();
  p->showPosition = {0, 0};
  p->hidePosition = {-300, 0};
  p->duration = 0.3f;
  // The listeners hold references to this local array, so both slides must end before the test
  // body returns.
  int ends[2] = {0, 0};
  p->pfnOnEndShow.AddListener([&] { ++ends[0]; });
  p->pfnOnEndHide.AddListener([&] { ++ends[1]; });

  p->Show(true);
  EXPECT_FALSE(input->lockInput);
  // Exactly the duration: 0.3 s is 18 frames of 1/60 s, so the panel must land on the last of
  // them.
  Wait(0.3f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{0, 0}));
  EXPECT_EQ(ends[0], 1);
  p->Show(false);
  Wait(0.3f);
  EXPECT_EQ(rt->anchoredPosition, (Vector2{-300, 0}));
  EXPECT_EQ(ends[1], 1);
  EXPECT_FALSE(fader->isFade);
}

}  // namespace
}  // namespace cw
