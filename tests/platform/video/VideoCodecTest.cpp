// Encoder and decoder against each other: what goes in comes out with the same count, size,
// timing and (within the codec's loss) the same picture; seeking lands on the asked time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "platform/log/Log.h"
#include "platform/store/ScopedTempDir.h"
#include "platform/video/VideoDecoder.h"
#include "platform/video/VideoEncoder.h"

namespace cw {
namespace {

// A smooth gradient with a bright square that moves with the frame number, so frames differ.
std::vector<uint8_t> TestFrame(int w, int h, int n) {
  std::vector<uint8_t> px(size_t(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &px[(size_t(y) * w + x) * 4];
      bool square = x >= n * 2 % w && x < n * 2 % w + 12 && y >= 10 && y < 22;
      p[0] = square ? 250 : uint8_t(x * 255 / w);
      p[1] = square ? 250 : uint8_t(y * 255 / h);
      p[2] = square ? 250 : 60;
      p[3] = 255;
    }
  return px;
}

double MeanDiff(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  double sum = 0;
  for (size_t i = 0; i < a.size(); i += 4)
    for (int c = 0; c < 3; ++c) sum += std::abs(int(a[i + c]) - int(b[i + c]));
  return sum / (a.size() / 4 * 3);
}

std::string Encode(const ScopedTempDir& dir, int w, int h, int frames, int fps = 15) {
  std::string path = dir / "clip.mp4";
  VideoEncoder enc;
  std::string error;
  EXPECT_TRUE(enc.Open(path, w, h, fps, error)) << error;
  for (int i = 0; i < frames; ++i) {
    auto px = TestFrame(w, h, i);
    EXPECT_TRUE(enc.AddFrame(px.data(), w * 4));
  }
  EXPECT_EQ(enc.FramesWritten(), frames);
  EXPECT_TRUE(enc.Close(&error)) << error;
  return path;
}

TEST(VideoCodec, RoundTripKeepsCountSizeTimingAndPicture) {
  ScopedTempDir dir;
  const int w = 96, h = 64, frames = 30;
  std::string path = Encode(dir, w, h, frames);

  VideoDecoder dec;
  std::string error;
  ASSERT_TRUE(dec.Open(path, error)) << error;
  EXPECT_EQ(dec.Width(), w);
  EXPECT_EQ(dec.Height(), h);
  EXPECT_NEAR(dec.FrameRate(), 15.0, 1e-6);
  EXPECT_NEAR(dec.Duration(), 2.0, 0.1);
  EXPECT_EQ(dec.FrameCount(), frames);
  // Debian's libavcodec links x264; the fallback is for builds without it.
  VideoEncoder probe;
  std::string ignored;
  ASSERT_TRUE(probe.Open(dir / "probe.mp4", 16, 16, 15, ignored));
  EXPECT_EQ(probe.CodecName(), "libx264");

  std::vector<uint8_t> rgba;
  double pts = -1;
  int n = 0;
  while (dec.NextFrame(rgba, &pts)) {
    ASSERT_EQ(rgba.size(), size_t(w) * h * 4);
    EXPECT_NEAR(pts, n / 15.0, 1e-3) << "frame " << n;
    EXPECT_LT(MeanDiff(rgba, TestFrame(w, h, n)), 6.0) << "frame " << n;
    ++n;
  }
  EXPECT_EQ(n, frames);
  EXPECT_TRUE(dec.Error().empty()) << dec.Error();
  EXPECT_FALSE(dec.NextFrame(rgba, &pts)) << "the end stays the end";
}

TEST(VideoCodec, SeekLandsOnTheAskedFrameBothWays) {
  ScopedTempDir dir;
  const int w = 96, h = 64;
  std::string path = Encode(dir, w, h, 60);  // four seconds, key frames every two
  VideoDecoder dec;
  std::string error;
  ASSERT_TRUE(dec.Open(path, error)) << error;
  std::vector<uint8_t> rgba;
  double pts = -1;
  for (double target : {3.0, 1.0 / 3.0, 0.0, 2.6, 99.0}) {
    ASSERT_TRUE(dec.Seek(target));
    ASSERT_TRUE(dec.NextFrame(rgba, &pts)) << target;
    // Past the end is the last frame.
    EXPECT_NEAR(pts, std::min(target, 59 / 15.0), 0.5 / 15 + 1e-3) << target;
    int n = int(std::lround(pts * 15));
    EXPECT_LT(MeanDiff(rgba, TestFrame(w, h, n)), 6.0) << target;
  }
}

TEST(VideoCodec, OddSizesBecomeEvenAndColonsInPathsAreFiles) {
  ScopedTempDir dir;
  std::string path = dir / "by me: Level 3.mp4";
  VideoEncoder enc;
  std::string error;
  ASSERT_TRUE(enc.Open(path, 65, 49, 15, error)) << error;
  auto px = TestFrame(65, 49, 0);
  ASSERT_TRUE(enc.AddFrame(px.data(), 65 * 4));
  ASSERT_TRUE(enc.Close(&error)) << error;
  VideoDecoder dec;
  ASSERT_TRUE(dec.Open(path, error)) << error;
  EXPECT_EQ(dec.Width(), 64);
  EXPECT_EQ(dec.Height(), 48);
}

TEST(VideoCodec, BadFilesAndPathsAreErrorsNotCrashes) {
  Log::SetQuiet(true);
  ScopedTempDir dir;
  {
    std::ofstream(dir / "junk.mp4", std::ios::binary) << std::string(5000, '\x17');
    std::ofstream(dir / "empty.mp4", std::ios::binary);
    // A real video cut in half: no index at the end, so it does not open as MP4.
    std::string whole = Encode(dir, 64, 48, 20);
    std::ifstream in(whole, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::ofstream(dir / "cut.mp4", std::ios::binary) << bytes.substr(0, bytes.size() / 2);
  }
  for (const char* name : {"missing.mp4", "junk.mp4", "empty.mp4"}) {
    VideoDecoder dec;
    std::string error;
    EXPECT_FALSE(dec.Open(dir / name, error)) << name;
    EXPECT_FALSE(error.empty()) << name;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(dec.NextFrame(rgba, nullptr));
    EXPECT_FALSE(dec.Seek(1));
  }
  {
    // Either it refuses to open or it yields fewer frames; it never crashes or hangs.
    VideoDecoder dec;
    std::string error;
    if (dec.Open(dir / "cut.mp4", error)) {
      std::vector<uint8_t> rgba;
      int n = 0;
      while (dec.NextFrame(rgba, nullptr) && n < 100) ++n;
      EXPECT_LE(n, 20);
    }
  }
  VideoEncoder enc;
  std::string error;
  EXPECT_FALSE(enc.Open(dir / "no/such/folder/x.mp4", 64, 48, 15, error));
  EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
  EXPECT_FALSE(enc.IsOpen());
  EXPECT_FALSE(enc.Open(dir / "x.mp4", 0, 48, 15, error));
  uint8_t px[16] = {};
  EXPECT_FALSE(enc.AddFrame(px, 16)) << "adding to a closed encoder";
  Log::SetQuiet(false);
}

}  // namespace
}  // namespace cw
