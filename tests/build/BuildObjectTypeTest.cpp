/*
 * Pins down the build-object kinds as plain values, with no scene or engine behind them. One table
 * takes each number to its name and back, a second feeds the parser near misses, and the last test
 * compares the player's parts with a fixed order. The tests share no state and can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <string>

#include "build/BuildObjectType.h"

namespace cw {
namespace {

// Names and values are stored in solutions: both must stay exactly as declared.
TEST(BuildObjectTypeTest, NamesAndValuesAreFixedAndRoundTrip) {
  const struct {
    int value;
    const char* name;
  } kinds[] = {{0, "rectangle"},   {1, "circle"},      {2, "bolt"},        {3, "motor"},    {4, "sRectangle"},
               {5, "dRectangle"},  {6, "dCircle"},     {7, "gRectangle"},  {8, "gCircle"},  {9, "yRectangle"},
               {10, "rRectangle"}, {11, "bRectangle"}, {12, "sCircle"},    {13, "dGlass"},  {14, "pen"},
               {15, "complex"},    {16, "backPanel"},  {17, "rivet"},      {18, "jet"},     {19, "star"},
               {20, "camera"}};
  // With the counts equal, a kind added without a row here fails the test.
  ASSERT_EQ(std::size(kinds), size_t(kBuildObjectTypeCount));
  for (const auto& k : kinds) {
    const auto type = static_cast<BuildObjectType>(k.value);
    EXPECT_EQ(BuildObjectTypeName(type), k.name);
    const auto parsed = ParseBuildObjectType(k.name);
    ASSERT_TRUE(parsed.has_value()) << k.name;
    EXPECT_EQ(static_cast<int>(*parsed), k.value) << k.name;
  }
  // A number outside the list is written as its digits, but the parser refuses digits, so this
  // fallback does not round-trip.
  EXPECT_EQ(BuildObjectTypeName(static_cast<BuildObjectType>(99)), "99");
}

TEST(BuildObjectTypeTest, ParseIgnoresLetterCaseButNothingElse) {
  const struct {
    const char* text;
    std::optional<BuildObjectType> kind;
  } cases[] = {
      {"Rectangle", BuildObjectType::rectangle},
      {"RECTANGLE", BuildObjectType::rectangle},
      {"scircle", BuildObjectType::sCircle},
      {"BACKPANEL", BuildObjectType::backPanel},
      {"", std::nullopt},
      {"rect", std::nullopt},
      {" rectangle", std::nullopt},
      {"rectangle ", std::nullopt},
      {"0", std::nullopt},  // a number is not a kind name
      {"triangle", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBuildObjectType(c.text), c.kind) << '"' << c.text << '"';
}

TEST(BuildObjectTypeTest, PlayerPartsAreTheSixPartsInFileOrder) {
  const BuildObjectType expected[] = {BuildObjectType::bolt,  BuildObjectType::circle, BuildObjectType::rectangle,
                                      BuildObjectType::motor, BuildObjectType::rivet,  BuildObjectType::jet};
  // Stops on unequal lengths, which keeps the indexing below in range.
  ASSERT_EQ(std::size(kPlayerParts), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(kPlayerParts[i], expected[i]);
  int parts = 0;
  // Asking about every kind also catches one accepted outside the list, which the comparison above
  // cannot see.
  for (int v = 0; v < kBuildObjectTypeCount; ++v) parts += IsPlayerPart(static_cast<BuildObjectType>(v)) ? 1 : 0;
  EXPECT_EQ(parts, 6);
}

}  // namespace
}  // namespace cw
