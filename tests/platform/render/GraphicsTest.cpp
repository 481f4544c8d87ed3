/*
 * Draws shapes, paths, images and text into a headless 200 x 100 frame and judges them by the
 * pixels read back. The fixture opens a black frame before each test and closes it afterwards, so
 * a test draws, calls Display::ReadPixels and checks. A test that needs a fresh picture begins
 * another frame, which wipes the one before. Drawing coordinates start at the bottom-left while
 * image rows run top down, and Px converts between them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/Display.h"
#include "platform/render/Graphics.h"
#include "platform/render/Image.h"
#include "platform/render/Path.h"

namespace cw {
namespace {

class GraphicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test draws without its
    // frame; TearDown still runs.
    ASSERT_TRUE(Display::Open(200, 100, true, "test", nullptr));
    Display::BeginFrame(Color::black());
  }
  void TearDown() override { Display::Close(); }
  // In an image 100 high, y 0 reads row 99 and y 99 reads row 0. The pointer leads into the
  // image's own pixels, so a temporary image may be passed only if the value is read in the same
  // expression.
  static const uint8_t* Px(const Image& img, int x, int y) { return img.at(x, img.height() - 1 - y); }
  /// Covered area in pixels of a white-on-black drawing, read from the red channel.
  static double Area(const Image& img) {
    // An edge pixel that is half covered adds about 0.5, so the sum approaches the geometric area
    // instead of a count of touched pixels.
    double sum = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) sum += img.at(x, y)[0] / 255.0;
    return sum;
  }
};

TEST_F(GraphicsTest, CoverageMatchesTheExactAreaEvenWhenClippedByTheFrame) {
  // Expected areas count only what lies inside the frame: a circle centred on the left edge keeps
  // half, one centred on a corner a quarter. The ring is 40 in outer radius and 10 wide, hence
  // 1600 - 900. The concave outline is an 80 x 80 square less a notch of 0.5 * 80 * 40 = 1600,
  // leaving 4800.
  struct Case {
    const char* name;
    void (*draw)();
    double area;
  } cases[] = {
      {"circle", [] { Graphics::FillCircle({100.3f, 50.7f}, 30, Color::white()); }, kPi * 900},
      {"circle half off the left", [] { Graphics::FillCircle({0, 50}, 20, Color::white()); }, kPi * 400 / 2},
      {"circle off the top corner", [] { Graphics::FillCircle({200, 100}, 20, Color::white()); }, kPi * 400 / 4},
      {"rotated rect", [] { Graphics::FillRect({100, 50}, {40.5f, 20.25f}, 33, Color::white()); }, 40.5 * 20.25},
      {"ring", [] { Graphics::FillRing({100, 50}, 40, 10, Color::white()); }, kPi * (1600 - 900)},
      {"thin line", [] { Graphics::Line({10.2f, 10.7f}, {180.9f, 90.1f}, 1.5f, Color::white()); },
       1.5 * std::hypot(170.7, 79.4)},
      {"concave", [] { Graphics::FillPolygon({{10, 10}, {90, 10}, {50, 50}, {90, 90}, {10, 90}}, Color::white()); },
       80.0 * 80 - 0.5 * 80 * 40},
  };
  for (const Case& c : cases) {
    Display::BeginFrame(Color::black());
    c.draw();
    const Image img = Display::ReadPixels();
    // Circles are polygons within a fraction of a pixel of round.
    EXPECT_NEAR(Area(img), c.area, c.area * 0.01 + 2) << c.name;
  }
}

TEST_F(GraphicsTest, DegenerateOutlinesDrawNothingOrStayInTheFrame) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<Vector2>> cases = {
      {{10, 10}, {10, 10}, {10, 10}},                      // a point
      {{10, 10}, {50, 10}, {90, 10}},                      // a line
      {{10, 10}, {nan, 20}, {30, 40}},                     // not a number
      {{10, 10}, {inf, 20}, {30, 40}},
      {{-1e30f, -1e30f}, {1e30f, -1e30f}, {0, 1e30f}},     // covers everything, from far away
      {{-1e7f, 50}, {1e7f, 50.0000001f}, {0, 60}},         // nearly flat, very long
      {{100, 50}, {100.0001f, 50}, {100, 50.0001f}},       // tiny
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    Display::BeginFrame(Color::black());
    Graphics::FillPolygon(cases[i], Color::white());
    Graphics::StrokePolygon(cases[i], 2, Color::white());
    const double area = Area(Display::ReadPixels());
    EXPECT_LE(area, 200.0 * 100 + 1) << "case " << i;
    // Case 4 must fill at least 99 percent of the frame although its corners lie at 1e30. In the
    // cases held under 200, a stroke 2 wide along 80 units gives about 160. Case 5 gets the upper
    // bound alone, since its visible part is a real band about 10 pixels high.
    if (i == 4) {
      EXPECT_GT(area, 200.0 * 100 * 0.99) << "case " << i;
    } else if (i < 4 || i == 6) {
      EXPECT_LT(area, 200) << "case " << i;  // only the strokes, if anything
    }
  }
  // From here on no pixels are checked: the calls only have to return when given non-finite
  // centres and sizes, a negative radius or a box far outside the frame.
  Graphics::FillCircle({nan, 5}, 10, Color::white());
  Graphics::FillCircle({5, 5}, -3, Color::white());
  Graphics::DrawShape(SpriteShape::Wheel, {100, 50}, {inf, 10}, 0, Color::white());
  Graphics::DrawShape(SpriteShape::Star, {100, 50}, {nan, nan}, nan, Color::white());
  Graphics::Text("far away", Rect{1e30f, -1e30f, 10, 10}, 12, Color::white());
}

TEST_F(GraphicsTest, EdgesAreAntiAliasedAndOriginIsBottomLeft) {
  Graphics::FillRect({20.5f, 10}, {20, 10}, 0, Color(1, 0, 0));  // x from 10.5 to 30.5
  const Image img = Display::ReadPixels();
  EXPECT_EQ(Px(img, 20, 10)[0], 255);
  // The bar spans y 5 to 15; with the y axis upside down it would cover 85 to 95 and light this
  // pixel.
  EXPECT_EQ(Px(img, 20, 90)[0], 0);
  EXPECT_NEAR(Px(img, 10, 10)[0], 128, 2);  // half covered
  EXPECT_NEAR(Px(img, 30, 10)[0], 128, 2);
}

TEST_F(GraphicsTest, AlphaBlendsOverWhatIsDrawn) {
  Graphics::FillRect({100, 50}, {200, 100}, 0, Color(0, 0, 1));
  // A quarter of red over blue gives red 0.25 * 255 = 64 and leaves blue 0.75 * 255 = 191.
  Graphics::FillRect({100, 50}, {20, 20}, 0, Color(1, 0, 0, 0.25f));
  const Image img = Display::ReadPixels();
  const uint8_t* p = Px(img, 100, 50);
  EXPECT_NEAR(p[0], 64, 2);
  EXPECT_NEAR(p[2], 191, 2);
}

TEST_F(GraphicsTest, PathHolesAndGradients) {
  Path p;
  p.RoundedRect({100, 50}, {80, 80}, 10);
  p.Circle({100, 50}, 20, false);  // wound the other way: a hole
  // White at y 90 fades to black at y 10, so y 85 holds about 255 * 75 / 80 = 239 and y 15 about
  // 16.
  Graphics::FillPathGradient(p, {100, 90}, Color(1, 1, 1), {100, 10}, Color(0, 0, 0));
  const Image img = Display::ReadPixels();
  EXPECT_EQ(Px(img, 100, 50)[0], 0);     // hole
  EXPECT_GT(Px(img, 100, 85)[0], 220);   // top light
  EXPECT_LT(Px(img, 100, 15)[0], 35);    // bottom dark
}

TEST_F(GraphicsTest, ClipLimitsDrawingUntilCleared) {
  // Drawing may show for x 10 to 60 and y 10 to 40, so the pixel checked at (20, 45) lies just
  // above the clip.
  Graphics::SetClip(Rect{10, 10, 50, 30});
  const Rect clip = Graphics::GetClip();
  EXPECT_EQ(clip.x, 10);
  EXPECT_EQ(clip.y, 10);
  EXPECT_EQ(clip.width, 50);
  EXPECT_EQ(clip.height, 30);
  Graphics::FillRect({100, 50}, {200, 100}, 0, Color::white());
  Graphics::Text("clipped", Rect{0, 0, 200, 100}, 30, Color::white());
  Image img = Display::ReadPixels();
  EXPECT_EQ(Px(img, 20, 20)[0], 255);
  EXPECT_EQ(Px(img, 5, 20)[0], 0);
  EXPECT_EQ(Px(img, 20, 45)[0], 0);
  EXPECT_EQ(Px(img, 100, 50)[0], 0);  // the text outside the clip is hidden

  Graphics::SetClip(Rect{500, 500, 10, 10});  // wholly off the frame: nothing shows
  Graphics::FillRect({100, 50}, {200, 100}, 0, Color(0, 1, 0));
  // No new frame was begun, but the first clip kept the white fill off this pixel, so a green of 0
  // shows that the green fill was cut too.
  EXPECT_EQ(Px(Display::ReadPixels(), 100, 50)[1], 0);

  Graphics::ClearClip();
  // With no clip set, GetClip reports the full frame width.
  EXPECT_EQ(Graphics::GetClip().width, 200);
  Graphics::FillRect({100, 50}, {200, 100}, 0, Color(0, 1, 0));
  EXPECT_EQ(Px(Display::ReadPixels(), 100, 50)[1], 255);
}

TEST_F(GraphicsTest, TextDrawsPixelsOfItsColourInsideItsBox) {
  const Rect box{20, 20, 160, 60};
  Graphics::Text("Level 12", box, 24, Color(0, 1, 0), TextAlign::Center, false, true);
  const Image img = Display::ReadPixels();
  int green = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const uint8_t* p = Px(img, x, y);
      const bool lit = p[0] + p[1] + p[2] > 0;
      // Outside the box even a faint trace counts, while inside only nearly pure green does, so
      // the dim edges of the letters are left out.
      if (!box.Contains({float(x), float(y)})) outside += lit;
      else if (p[1] > 200 && p[0] < 30 && p[2] < 30) ++green;
    }
  EXPECT_GT(green, 40);
  EXPECT_EQ(outside, 0);
  // Left alignment starts at the box edge; right alignment ends at it.
  Display::BeginFrame(Color::black());
  Graphics::Text("Go", Rect{0, 0, 200, 100}, 30, Color::white(), TextAlign::Left, false);
  // Starts past the last column, so the check below also fails when nothing was drawn.
  int minX = 200;
  const Image left = Display::ReadPixels();
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      if (Px(left, x, y)[0] > 128) minX = std::min(minX, x);
  EXPECT_LT(minX, 8);
}

TEST_F(GraphicsTest, MeasureWrapAndCacheBound) {
  const Vector2 one = Graphics::MeasureText("Play", 20);
  const Vector2 two = Graphics::MeasureText("Play Play", 20);
  EXPECT_GT(one.x, 10);
  // The longer text holds the word twice plus a space, so it should be at least nearly double in
  // width.
  EXPECT_GT(two.x, one.x * 1.8f);
  EXPECT_NEAR(one.y, Graphics::MeasureText("Play", 20, true).y, 2);
  EXPECT_GT(Graphics::MeasureText("Play", 40).y, one.y * 1.6f);

  // Wrapped into a narrow box, a long line takes more rows: pixels above and below the middle.
  Graphics::Text("one two three four five six", Rect{50, 0, 100, 100}, 14, Color::white(), TextAlign::Center, true);
  const Image img = Display::ReadPixels();
  // Counts rows with at least one bright pixel; a single line at size 14 would light far fewer
  // than 30.
  int rowsLit = 0;
  for (int y = 0; y < 100; ++y) {
    bool lit = false;
    for (int x = 0; x < 200; ++x) lit |= Px(img, x, y)[0] > 128;
    rowsLit += lit;
  }
  EXPECT_GT(rowsLit, 30);
  const Vector2 wrapped = Graphics::MeasureWrapped("one two three four five six", 14, 100);
  EXPECT_LE(wrapped.x, 100);
  EXPECT_GT(wrapped.y, 2.5f * Graphics::MeasureText("one", 14).y);

  // The 400 different labels exceed the limit of 256, so the cache cannot keep them all, yet it
  // must not end up empty.
  for (int i = 0; i < 400; ++i) Graphics::Text(std::to_string(i), Rect{0, 0, 50, 20}, 12, Color::white());
  EXPECT_LE(Graphics::textCacheSize(), 256);
  EXPECT_GT(Graphics::textCacheSize(), 0);
}

TEST_F(GraphicsTest, DrawImageStretchesAndTints) {
  Image img(2, 2, 3);
  const uint8_t px[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};  // top row red, green
  std::copy(std::begin(px), std::end(px), img.pixels().begin());
  // Each of the four source pixels stretches over about a quarter of the square. The checks sit 5
  // pixels from the corners, away from the middle where neighbouring colours may mix.
  Graphics::DrawImage(img, Rect{0, 0, 100, 100});
  Graphics::DrawImage(img, Rect{100, 0, 100, 100}, Color(1, 1, 1, 0.5f));
  const Image out = Display::ReadPixels();
  EXPECT_GT(Px(out, 5, 95)[0], 240);   // top-left red
  EXPECT_GT(Px(out, 95, 5)[2], 240);   // bottom-right white
  EXPECT_GT(Px(out, 95, 5)[0], 240);
  EXPECT_GT(Px(out, 5, 5)[2], 240);    // bottom-left blue
  EXPECT_NEAR(Px(out, 105, 95)[0], 128, 3);  // half alpha over black
}

TEST_F(GraphicsTest, DrawingWithoutAFrameDoesNothing) {
  // TearDown closes the display again after this, so Close must accept one that is already closed.
  Display::Close();
  Log::SetQuiet(true);
  Graphics::FillCircle({10, 10}, 5, Color::white());
  Graphics::Text("x", Rect{0, 0, 10, 10}, 10, Color::white());
  Graphics::SetClip(Rect{0, 0, 5, 5});
  Log::SetQuiet(false);
  EXPECT_EQ(Graphics::width(), 0);
  EXPECT_TRUE(Display::ReadPixels().empty());
}

}  // namespace
}  // namespace cw
