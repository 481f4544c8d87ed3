// The nine shipped help videos: one per step that offers one, each a small 360-line H.264 video.
#include <gtest/gtest.h>

#include <filesystem>

#include "online/HelpVideoPlayer.h"
#include "platform/resources/Resources.h"
#include "platform/video/VideoDecoder.h"
#include "tutorial/Step2.h"

namespace cw {
namespace {

TEST(HelpVideosTest, EveryVideoIdHasASmallFifteenFramesASecondVideo) {
  Resources::SetRoot("");
  Step2 step;
  for (const std::string& id : step.videoIds) {
    SCOPED_TRACE(id);
    const std::string path = HelpVideoPlayer::PathOf(id);
    ASSERT_TRUE(Resources::Exists(path));
    EXPECT_LT(std::filesystem::file_size(Resources::FullPath(path)), 400u * 1024);
    VideoDecoder d;
    std::string error;
    ASSERT_TRUE(d.Open(Resources::FullPath(path), error)) << error;
    EXPECT_EQ(d.Height(), 360);
    EXPECT_NEAR(d.FrameRate(), 15, 0.01);
    EXPECT_GT(d.Duration(), 2);
  }
}

}  // namespace
}  // namespace cw
