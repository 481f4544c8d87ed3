/*
 * Opens, resizes, reads back and closes the frame, and checks the parser for size arguments. The
 * frame is reached through static calls, so one left open would still be there for the next test;
 * those that open one close it at their end. Nearly everything runs headless, and the one case
 * that needs a video driver skips itself without it.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Graphics.h"

namespace cw {
namespace {

TEST(DisplayTest, HeadlessFrameResizesAndReadsBack) {
  std::string error;
  ASSERT_TRUE(Display::Open(64, 32, true, "test", &error)) << error;
  EXPECT_TRUE(Display::headless());
  Display::BeginFrame(Color(0, 0, 1));
  Display::Present();  // nothing to show headless; must not fail
  Image img = Display::ReadPixels();
  ASSERT_EQ(img.width(), 64);
  ASSERT_EQ(img.height(), 32);
  // The last pixel of a 64 x 32 image, so the clear reached the far corner.
  EXPECT_EQ(img.at(63, 31)[2], 255);

  Display::Resize(100, 50);
  EXPECT_EQ(Graphics::width(), 100);
  EXPECT_EQ(Graphics::height(), 50);
  Display::BeginFrame(Color(1, 0, 0));
  // Drawing coordinates start at the bottom-left, so y 49 in a frame 50 high is read back as row
  // 0.
  Graphics::FillCircle({99, 49}, 3, Color(0, 1, 0));
  img = Display::ReadPixels();
  EXPECT_EQ(img.width(), 100);
  EXPECT_EQ(img.at(0, 0)[0], 255);   // file rows run top down: its first pixel is the top-left
  EXPECT_GT(img.at(99, 0)[1], 200);  // the circle sits in the top-right corner
  Log::SetQuiet(true);
  Display::Resize(0, 50);  // refused, the frame stays
  Log::SetQuiet(false);
  EXPECT_EQ(Display::width(), 100);
  Display::Close();
  EXPECT_FALSE(Display::isOpen());
  EXPECT_EQ(Display::width(), 0);
}

TEST(DisplayTest, WindowModeDrawsPresentsAndResizes) {
  std::string error;
  if (!Display::Open(120, 80, false, "Cogwork test", &error)) GTEST_SKIP() << "no video driver: " << error;
  EXPECT_FALSE(Display::headless());
  Display::BeginFrame(Color(0, 1, 0));
  // Centred at {60, 40}, the square covers x 50 to 70 and y 30 to 50, leaving (2, 2) in the
  // background colour.
  Graphics::FillRect({60, 40}, {20, 20}, 0, Color(1, 0, 0));
  Display::Present();
  Image img = Display::ReadPixels();
  EXPECT_EQ(img.at(60, 40)[0], 255);
  EXPECT_EQ(img.at(2, 2)[1], 255);
  Display::Resize(160, 90);
  Display::BeginFrame(Color(0, 0, 1));
  Display::Present();
  img = Display::ReadPixels();
  EXPECT_EQ(img.width(), 160);
  EXPECT_EQ(img.at(159, 89)[2], 255);
  Display::Close();
}

TEST(DisplayTest, BadSizesAreRefusedWithAMessage) {
  Log::SetQuiet(true);
  for (auto [w, h] : {std::pair{0, 10}, {10, -1}, {100000, 10}}) {
    std::string error;
    EXPECT_FALSE(Display::Open(w, h, true, "test", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Display::isOpen());
  }
  // Refused while a frame is open: the frame stays.
  ASSERT_TRUE(Display::Open(30, 20, true, "test", nullptr));
  // A null error pointer is allowed; the refusal is then told by the return value alone.
  EXPECT_FALSE(Display::Open(-1, 20, true, "test", nullptr));
  EXPECT_EQ(Display::width(), 30);
  Display::Close();
  Log::SetQuiet(false);
}

TEST(DisplayTest, ParsesTheSizeArgument) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"800x600", true, 800, 600}, {"1280X720", true, 1280, 720}, {"800", false, 0, 0},
               {"800x", false, 0, 0},       {"x600", false, 0, 0},         {"0x600", false, 0, 0},
               {"800x600x3", false, 0, 0},  {"-5x10", false, 0, 0},        {"abc", false, 0, 0}};
  for (const Case& c : cases) {
    // The -1 marks outputs not yet written: a failed parse must leave the width as it was.
    int w = -1, h = -1;
    EXPECT_EQ(Display::ParseSize(c.text, &w, &h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_EQ(w, -1) << c.text;
    }
  }
}

}  // namespace
}  // namespace cw
