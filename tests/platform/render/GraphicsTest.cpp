#include <gtest/gtest.h>

#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"

namespace cw {
namespace {

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(Display::Open(200, 100, true, "test", nullptr)); }
  void TearDown() override { Display::Close(); }
  static const uint8_t* Px(const Image& img, int x, int yFromBottom) { return img.at(x, img.height() - 1 - yFromBottom); }
};

TEST_F(GraphicsTest, FillsInBottomLeftPixels) {
  Display::BeginFrame(Color::black());
  Graphics::FillRect({20, 10}, {20, 10}, 0, Color(1, 0, 0));
  Image img = Display::ReadPixels();
  EXPECT_EQ(Px(img, 20, 10)[0], 255);
  EXPECT_EQ(Px(img, 20, 90)[0], 0);
}

}  // namespace
}  // namespace cw
