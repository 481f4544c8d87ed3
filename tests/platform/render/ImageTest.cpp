/*
 * Checks that pictures survive encoding, decoding, saving and loading, and that bad input comes
 * back as an empty Image or a failed save. Most tests encode a computed pattern to PNG in memory,
 * then decode it whole or after damaging chosen bytes.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/render/Image.h"

namespace cw {
namespace {

// Steps by 37 across, 11 down and 91 per channel, modulo 256, so that swapped channels or shifted
// rows change the bytes. With four channels the alpha varies too.
Image Pattern(int w, int h, int ch) {
  Image img(w, h, ch);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      for (int k = 0; k < ch; ++k) img.at(x, y)[k] = uint8_t((x * 37 + y * 11 + k * 91) & 0xff);
  return img;
}

class ImageTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override { Log::SetQuiet(false); }
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixel) {
  for (int ch : {3, 4}) {
    // A row of 37 pixels in 3 channels is 111 bytes, not a multiple of 4, so a mix-up over row
    // padding would show.
    const Image src = Pattern(37, 21, ch);
    const std::vector<uint8_t> png = src.EncodePng();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    const Image back = Image::Decode(png);
    ASSERT_EQ(back.width(), 37);
    ASSERT_EQ(back.height(), 21);
    ASSERT_EQ(back.channels(), ch);
    EXPECT_EQ(back.pixels(), src.pixels());
  }
}

TEST_F(ImageTest, JpegDecodesToRoughlyTheSameColours) {
  Image src(16, 16, 3);
  for (size_t i = 0; i < src.pixels().size(); i += 3) src.pixels()[i] = 200;  // flat red
  // The surface borrows the pixels of src without copying them, so src must outlive it. The row
  // length is 16 * 3 = 48 bytes.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(src.pixels().data(), 16, 16, 24, 48, SDL_PIXELFORMAT_RGB24);
  ASSERT_NE(s, nullptr);
  std::vector<uint8_t> jpg(64 * 1024);
  SDL_RWops* rw = SDL_RWFromMem(jpg.data(), int(jpg.size()));
  // The 0 keeps the stream open after saving, so that its position can still give the number of
  // bytes written.
  ASSERT_EQ(IMG_SaveJPG_RW(s, rw, 0, 90), 0);
  jpg.resize(size_t(SDL_RWtell(rw)));
  SDL_RWclose(rw);
  SDL_FreeSurface(s);

  const Image back = Image::Decode(jpg);
  ASSERT_EQ(back.width(), 16);
  EXPECT_EQ(back.channels(), 3);
  // JPEG is lossy: a flat colour and a small tolerance keep the check steady.
  EXPECT_NEAR(back.at(8, 8)[0], 200, 6);
  EXPECT_NEAR(back.at(8, 8)[1], 0, 6);
}

TEST_F(ImageTest, GarbageDecodesToAnEmptyImage) {
  std::vector<uint8_t> truncated = Pattern(20, 20, 3).EncodePng();
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> badBody = Pattern(20, 20, 3).EncodePng();
  // The signature and header chunk take the first 33 bytes and stay intact, so the damage is met
  // only after a valid header.
  for (size_t i = 40; i < badBody.size(); ++i) badBody[i] ^= 0x5a;
  std::vector<uint8_t> noise(4096);
  for (size_t i = 0; i < noise.size(); ++i) noise[i] = uint8_t((i * 7919u) >> 3);
  const std::vector<uint8_t> cases[] = {
      {}, {0x89, 'P', 'N', 'G'}, {0xff, 0xd8, 0xff, 0xe0, 0, 0, 0, 0, 0, 0}, noise, truncated, badBody,
      std::vector<uint8_t>(100, 0)};
  int i = 0;
  for (const auto& bytes : cases) EXPECT_TRUE(Image::Decode(bytes).empty()) << "case " << i++;
}

// A PNG whose header claims a huge picture is refused from the header, before any allocation.
TEST_F(ImageTest, APngClaimingMoreThanTheLargestSizeIsRefusedFromItsHeader) {
  const std::vector<uint8_t> real = Pattern(20, 10, 4).EncodePng();
  auto claiming = [&](uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = real;
    for (int k = 0; k < 4; ++k) {
      // Width is stored at byte 16 and height at byte 20, both with the high byte first.
      b[16 + size_t(k)] = uint8_t(w >> (24 - 8 * k));
      b[20 + size_t(k)] = uint8_t(h >> (24 - 8 * k));
    }
    return b;
  };
  // The unchanged bytes must decode, or the refusals below would prove nothing.
  EXPECT_EQ(Image::Decode(real).width(), 20);
  for (auto [w, h] : {std::pair{30000u, 30000u}, {4097u, 10u}, {20u, 4097u}, {0u, 10u}, {0xffffffffu, 1u}})
    EXPECT_TRUE(Image::Decode(claiming(w, h)).empty()) << w << "x" << h;
  std::vector<uint8_t> noHeader = real;
  // Spoils the type of the first chunk, which has to be IHDR.
  noHeader[12] = 'X';
  EXPECT_TRUE(Image::Decode(noHeader).empty());
}

TEST_F(ImageTest, SaveAndLoadFiles) {
  const std::string path = ::testing::TempDir() + "cw_image_test.png";
  const Image src = Pattern(9, 5, 3);
  ASSERT_TRUE(src.SavePng(path));
  EXPECT_EQ(Image::Load(path).pixels(), src.pixels());

  // A failed save leaves the good picture in place.
  EXPECT_FALSE(Image().SavePng(path));
  // Missing folders are not created.
  EXPECT_FALSE(src.SavePng(::testing::TempDir() + "no/such/dir/x.png"));
  EXPECT_EQ(Image::Load(path).pixels(), src.pixels());
  std::remove(path.c_str());
  EXPECT_TRUE(Image::Load(path).empty());
}

TEST_F(ImageTest, BrokenImagesDoNotEncode) {
  Image wrong(4, 4, 2);  // two channels are not a picture format we store
  EXPECT_TRUE(wrong.EncodePng().empty());
  Image cut(4, 4, 3);
  // 4 * 4 * 3 needs 48 bytes; with 10 the size no longer fits the dimensions.
  cut.pixels().resize(10);
  EXPECT_TRUE(cut.EncodePng().empty());
}

}  // namespace
}  // namespace cw
