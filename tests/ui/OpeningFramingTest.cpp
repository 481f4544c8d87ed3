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

}  // namespace
}  // namespace cw
