// The run clock's text.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/PlayTimer.h"

namespace cw {
namespace {

TEST(PlayTimerTest, FormatTime) {
  struct Case {
    float time;
    const char* text;
  };
  const Case cases[] = {
      {75.37f, "01:15:3"},
      {5, "00:05:0"},
      {3600, "60:00:0"},
      {59.96f, "00:59:9"},   // tenths are cut, never rounded up into the next second
      {59.999f, "00:59:9"},  // and never read 10
      {0.05f, "00:00:0"},
      {0.1f, "00:00:1"},
      {9.99f, "00:09:9"},
      {61, "01:01:0"},
      {6000.5f, "100:00:5"},  // minutes grow past two digits
      {0, "00:00:0"},
      {-3, "00:00:0"},  // no run is negative
      {std::numeric_limits<float>::quiet_NaN(), "00:00:0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlayTimer::FormatTime(c.time), c.text) << c.time;
  // Far past any run: capped, not undefined.
  EXPECT_EQ(PlayTimer::FormatTime(std::numeric_limits<float>::infinity()).substr(0, 12), "35000000:00:");
}

TEST(PlayTimerTest, TenthsNeverReachTen) {
  // Every float just below a whole second, across an hour.
  for (int s = 1; s <= 3600; ++s) {
    const float below = std::nextafter(float(s), 0.0f);
    EXPECT_EQ(PlayTimer::FormatTime(below).size(), 7u) << below << ": one tenths digit";
  }
}

}  // namespace
}  // namespace cw
