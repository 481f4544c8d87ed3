/*
 * Runs the game's two kinds of notice on a test canvas and checks when each shows, what it says
 * and what makes it go. The toast runs on time alone: it is called, then sampled after waits that
 * add up along its course. The error box has no time limit and is driven by presses and touches
 * instead. Each fixture creates its notice afresh on the canvas, and the tests read the notice's
 * own window, text and colours.
 */
#include <functional>

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"
#include "ui/DialogFixture.h"
#include "ui/ErrorMessage.h"
#include "ui/ShortMessage.h"

namespace cw {
namespace {

class ShortMessageTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    toast = ShortMessage::Create(canvas);
  }
  bool visible() const { return toast->window->activeSelf(); }
  const std::string& text() const { return toast->message->text; }
  float scale() const { return toast->window->transform()->localScale().x; }
  float alpha() const { return toast->window->GetComponent<UIImage>()->color.a; }

  ShortMessage* toast = nullptr;
};

// The samples fall at 0.15, 0.65, 3.75 and 3.9 s after the call, between the toast's changes
// rather than on them, so a frame more or less does not matter.
TEST_F(ShortMessageTest, ToastAppearsStaysAndGoesInAbout385Seconds) {
  Frame();
  ShortMessage::instance()->Message("Build Mode");
  EXPECT_TRUE(toast->inUse);
  EXPECT_FALSE(visible()) << "the first 0.1 s only shrinks the empty window";
  Wait(0.15f);
  EXPECT_TRUE(visible());
  EXPECT_EQ(text(), "Build Mode");
  Wait(0.5f);
  EXPECT_NEAR(alpha(), toast->activeAlpha, 1e-4f);
  EXPECT_NEAR(toast->message->color.a, toast->activeAlpha, 1e-4f);
  EXPECT_NEAR(scale(), 1, 1e-4f);
  Wait(3.1f);  // 3.75 s from the call: on its way out
  EXPECT_TRUE(visible());
  EXPECT_LT(scale(), 1);
  Wait(0.15f);  // 3.9 s
  EXPECT_FALSE(visible());
  EXPECT_FALSE(toast->inUse);
}

TEST_F(ShortMessageTest, ANewToastCutsOffTheRunningOneAndRunsInFull) {
  Frame();
  toast->Message("Top Layer");
  Wait(1.0f);
  toast->Message("Bottom Layer");
  Wait(0.15f);
  EXPECT_EQ(text(), "Bottom Layer") << "the first toast gives way at once";
  Wait(0.55f);
  EXPECT_NEAR(scale(), 1, 1e-4f) << "no tween of the old toast pulls at the new one";
  EXPECT_NEAR(alpha(), toast->activeAlpha, 1e-4f);
  // The second call came 1 s into the first toast, whose 3.85 s would run out 2.85 s after that
  // call. A hide left over from it would show here, at 0.15 + 0.55 + 2.3 = 3 s.
  Wait(2.3f);  // 3 s after the second call: past the end the first toast would have had
  EXPECT_TRUE(visible());
  EXPECT_EQ(text(), "Bottom Layer");
  Wait(0.75f);  // 3.75 s
  EXPECT_TRUE(visible());
  Wait(0.15f);  // 3.9 s
  EXPECT_FALSE(visible());
  EXPECT_FALSE(toast->inUse);
}

TEST_F(ShortMessageTest, ToastLetsPressesThrough) {
  Button* b = UIFactory::CreateButton(canvas->transform(), "Behind", "Behind", {600, 200});
  b->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -150}, {600, 200});
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  toast->Message("Undone");
  // By now the toast has grown to full size, so the click meets it at its largest.
  Wait(0.7f);
  ASSERT_TRUE(visible());
  Click(Where("Behind"));
  EXPECT_EQ(clicks, 1);
}

class ErrorMessageTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // A play button under where the error box opens, as on the play screen.
    play = UIFactory::CreateButton(canvas->transform(), "PlayButton", "Play", {160, 90});
    // The text is read at the time of the press, so a test can change `message` between two
    // presses.
    play->onClick.AddListener([this] {
      ++presses;
      ErrorMessage::instance()->Message(message);
    });
    error = ErrorMessage::Create(canvas);
  }
  bool open() const { return error->dialog->activeSelf(); }

  Button* play = nullptr;
  ErrorMessage* error = nullptr;
  std::string message = "Error! Wrong Position.";
  int presses = 0;
};

TEST_F(ErrorMessageTest, OpensAfterThePressAndStaysUntilTheNextOne) {
  const Vector2 at = Where("PlayButton");
  Click(at);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(open()) << "waits a frame, so the press that caused it has ended";
  Frame();
  ASSERT_TRUE(open());
  EXPECT_EQ(error->text->text, "Error! Wrong Position.");
  Wait(2);
  EXPECT_TRUE(open());

  // The next press closes it and still reaches the button under it.
  message = "Error! No connection.";
  // Press and release are sent apart to show that the press alone closes the box; the release then
  // completes the click that asks for the next message.
  MouseDown(at);
  EXPECT_FALSE(open());
  MouseUp(at);
  EXPECT_EQ(presses, 2);
  Frame();
  EXPECT_TRUE(open());
  EXPECT_EQ(error->text->text, "Error! No connection.");
}

TEST_F(ErrorMessageTest, AFingerOnTheScreenClosesIt) {
  error->Message(ErrorMessage::kNoConnection);
  Frame();
  ASSERT_TRUE(open());
  // A touch with id 3 and no mouse button: closing must not depend on the mouse or on the first
  // finger.
  Frame([] { Input::SetTouch(3, TouchPhase::Began, {40, 40}); });
  EXPECT_FALSE(open());
}

}  // namespace
}  // namespace cw
