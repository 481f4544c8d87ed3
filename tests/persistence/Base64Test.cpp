/*
 * Checks the Base64 codec in both directions. One test compares encodings with known texts and
 * decodes them back, then round-trips every byte value; the other expects an error with an exact
 * character offset for texts the encoder would not produce.
 */
#include <gtest/gtest.h>

#include "persistence/Base64.h"

namespace cw {
namespace {

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

TEST(Base64Test, EncodesAndDecodesEveryTailLength) {
  const std::pair<const char*, const char*> known[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
      {"\xfb\xff\xbf", "+/+/"}};
  for (auto [plain, text] : known) {
    EXPECT_EQ(Base64::Encode(Bytes(plain)), text);
    auto back = Base64::Decode(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(*back, Bytes(plain));
  }
  // The C strings above end at a NUL, so byte 0 is only tested here; 256 = 3 * 85 + 1 also leaves
  // a one-byte tail.
  std::vector<uint8_t> all(256);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(*Base64::Decode(Base64::Encode(all)), all);
}

TEST(Base64Test, RefusesWhatAnEncoderWouldNotWrite) {
  struct Case {
    const char* text;
    size_t offset;
    const char* says;
  };
  // Length is judged before characters, so the newline at 4 in the nine-character text is reported
  // as a bad length at 9. In Zh== the h is 33, binary 100001, whose low four bits belong to no
  // byte.
  const Case cases[] = {
      {"Zm9", 3, "not a multiple of 4"},
      {"Zm9vY", 5, "not a multiple of 4"},
      {"Zm!v", 2, "bad Base64 character '!'"},
      {"Zm9v\nZm9v", 9, "not a multiple of 4"},
      {"Zm9 Zm9v", 3, "bad Base64 character 0x20"},
      {"Zm\r\n", 2, "0x0D"},
      {"Z=9v", 1, "padding '=' before the end"},
      {"Zg==Zg==", 2, "padding '=' before the end"},
      {"Z===", 1, "padding '=' before the end"},
      {"====", 0, "padding '=' before the end"},
      {"Zh==", 1, "unused bits"},
      {"Zm9=", 2, "unused bits"},
      {"Zm\x80v", 2, "0x80"},
  };
  for (const Case& c : cases) {
    auto r = Base64::Decode(c.text);
    ASSERT_FALSE(r) << c.text;
    EXPECT_EQ(r.error().unit, RecordError::Unit::Character);
    EXPECT_EQ(r.error().offset, c.offset) << c.text << ": " << r.error().Describe();
    EXPECT_NE(r.error().message.find(c.says), std::string::npos) << r.error().Describe();
  }
}

}  // namespace
}  // namespace cw
