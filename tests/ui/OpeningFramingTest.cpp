// Every shipped level opens with what the player must see on screen and clear of the controls.
#include <filesystem>

#include "OpeningFramingFixture.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

class OpeningFramingTest : public OpeningFramingFixture {};

TEST_P(OpeningFramingTest, WhatThePlayerMustSeeIsOnScreenAndClearOfTheControls) {
  int levels = 0;
  while (fs::exists(fs::path(COGWORK_ASSETS_DIR) / (GameLevel::AssetPath(levels + 1) + ".json"))) ++levels;
  ASSERT_GE(levels, 12);
  Log::SetQuiet(true);
  for (int n = 1; n <= levels; ++n) ExpectOpeningClear(n);
}

INSTANTIATE_TEST_SUITE_P(Screens, OpeningFramingTest, kFramingScreens, FramingScreenName);

// Held upright, a level opens close enough that the figure is not a speck, with the figure on
// screen and clear of the controls; a landscape frame opens as before.
class UprightOpeningTest : public OpeningFramingFixture {};

TEST_P(UprightOpeningTest, TheFigureIsLargeEnoughOnScreenAndClearOfTheControls) {
  Log::SetQuiet(true);
  const float height = float(GetParam().height);
  for (int n : {1, 12, 40, 53}) {
    SCOPED_TRACE(testing::Message() << "level " << n);
    OpenWithItsMachine(n);
    std::vector<Piece> figure;
    Collect<GreenFigure>("the green figure", &figure);
    ASSERT_EQ(figure.size(), 1u);
    const Rect f = figure[0].screen;
    EXPECT_GE(f.height, CameraController::kUprightFigureShare * height * 0.99f) << Describe(f);
    EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.width <= float(GetParam().width) && f.y + f.height <= height)
        << Describe(f);
    for (const Piece& c : Controls()) EXPECT_FALSE(Overlap(f, c.screen)) << "under " << c.name;
    // The view opens inside the pan's limits: the first drag moves it by the drag, no more.
    CameraController* cc = CameraController::instance();
    ASSERT_NE(cc, nullptr);
    const Vector3 p = cc->transform()->position();
    const Vector3 held = cc->ClampCamera(p);
    EXPECT_NEAR(held.x, p.x, 0.01f);
    EXPECT_NEAR(held.y, p.y, 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Phone, UprightOpeningTest, ::testing::Values(ScreenSize{390, 844}), FramingScreenName);

}  // namespace
}  // namespace cw
