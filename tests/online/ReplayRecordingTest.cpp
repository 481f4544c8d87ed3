// Recording a run as a player does: the record button starts and stops, the file that comes out
// is a real video of the screen, a win stops the recording on its own, and the replay dialog and
// the player show what was recorded.
#include <cmath>
#include <filesystem>

#include "content/Screens.h"
#include "OnlineFixture.h"
#include "app/App.h"
#include "online/RecordButton.h"
#include "online/ReplayDialog.h"
#include "online/ReplayRecorder.h"
#include "platform/render/Image.h"
#include "platform/services/RecordingPlayer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIImage.h"
#include "platform/video/VideoDecoder.h"

namespace cw {
namespace {

class ReplayRecordingTest : public OnlineFixture {
 protected:
  // Drawn frames are what gets recorded; longer frames keep the many drawn frames quick.
  ReplayRecordingTest() {
    frame = {640, 360};
    dt = 1.0f / 20;
  }
  void SetUp() override {
    OnlineFixture::SetUp();
    // Room for every frame of a test: a loaded machine may starve the encoder thread, and what is
    // judged here is what the recording holds, not the dropping (a full queue has its own case).
    ScreenRecorder::Get().queueCapacity = 64;
    Screens::SetLaunch(1, false);
    Open("PlayScene");
  }
  void TearDown() override {
    ScreenRecorder::Get().queueCapacity = 6;
    OnlineFixture::TearDown();
  }
  static Color RecordColor() { return RecordButton::instance()->image->color; }
  /// The worker has written the file and its event has come in.
  void Finished() {
    ScreenRecorder::Get().WaitIdle();
    Frames(1);
  }
};

TEST_F(ReplayRecordingTest, TwoPressesRecordStopAndOpenTheReplayDialog) {
  EXPECT_EQ(RecordColor(), Color::white()) << "ready to record";
  Press("RecordButton");
  EXPECT_TRUE(GameController::inRecord);
  EXPECT_TRUE(ScreenRecorder::Get().IsRecording());
  EXPECT_EQ(RecordColor(), Color(0.92f, 0.2f, 0.2f, 1)) << "red while recording";
  // Two seconds of play, a run among them: the recording goes on across the mode switch.
  Wait(0.5f);
  Press("PlayButton");
  Wait(1.5f);
  EXPECT_TRUE(ScreenRecorder::Get().IsRecording());
  Press("RecordButton");
  EXPECT_FALSE(GameController::inRecord);
  EXPECT_TRUE(GameController::hasRecord);
  EXPECT_EQ(RecordColor(), Color::white());
  Wait(1.5f);
  EXPECT_TRUE(Shown("ReplayDialog"));

  Finished();
  const std::string path = ReplayRecorder::instance()->lastVideoPath;
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(tmp / "Replays"));
  VideoDecoder dec;
  std::string error;
  ASSERT_TRUE(dec.Open(path, error)) << error;
  EXPECT_EQ(dec.Width(), 640);
  EXPECT_EQ(dec.Height(), 360);
  EXPECT_NEAR(dec.FrameRate(), 15, 1e-6);
  // The frames between the presses (3 + 3 of the presses' own, and the waits) at 15 per second.
  std::vector<uint8_t> rgba;
  int frames = 0;
  while (dec.NextFrame(rgba, nullptr)) ++frames;
  const double seconds = (3 + std::lround(0.5 / dt) + 3 + std::lround(1.5 / dt)) * double(dt);
  EXPECT_NEAR(frames, seconds * 15, 1.0);
  EXPECT_EQ(ScreenRecorder::Get().DroppedFrames(), 0);

  // The thumbnail taken a second in shows in the dialog, in the screen's shape.
  UIImage* thumb = ReplayRecorder::instance()->thumbnailImage.get();
  ASSERT_TRUE(thumb && thumb->texture);
  EXPECT_EQ(thumb->texture->width(), 128);
  EXPECT_EQ(thumb->texture->height(), 72);
}

TEST_F(ReplayRecordingTest, AQuietScreenRecordsInRealTimeAndItsVideoPlaysWithoutInput) {
  Wait(3);
  Press("RecordButton");
  Wait(3);
  EXPECT_TRUE(App::SomethingMoves()) << "a running recording keeps the window making frames";
  // Still, a stall: the window drew nothing for 1.5 s, and the video keeps that time.
  App::Asleep(1.5);
  Frames(2);
  Press("RecordButton");
  Finished();
  VideoDecoder dec;
  std::string error;
  ASSERT_TRUE(dec.Open(ReplayRecorder::instance()->lastVideoPath, error)) << error;
  std::vector<uint8_t> rgba;
  int frames = 0;
  while (dec.NextFrame(rgba, nullptr)) ++frames;
  const double seconds = (3 + std::lround(3 / dt) + 2 + 3) * double(dt) + 1.5;
  EXPECT_NEAR(frames, seconds * 15, 3.0);

  Wait(1.5f);
  Press("ReplayWatchButton");
  RecordingPlayer* player = RecordingPlayer::Current();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return player->duration() > 0; }));
  EXPECT_TRUE(player->playing());
  EXPECT_TRUE(App::SomethingMoves()) << "a playing video moves without input";
}

TEST_F(ReplayRecordingTest, AWinDuringARecordingStopsItWithoutTheReplayDialog) {
  Press("RecordButton");
  Press("PlayButton");
  Wait(1);
  GameController::instance()->OnEndLevel();
  Wait(5);
  EXPECT_FALSE(ScreenRecorder::Get().IsRecording());
  EXPECT_FALSE(GameController::inRecord);
  EXPECT_TRUE(GameController::hasRecord);
  EXPECT_FALSE(Shown("ReplayDialog"));
  EXPECT_TRUE(Shown("WinDialog"));
  // Its replay control is there, and leads to the replay dialog and back.
  Finished();
  Press("ReplayButton");
  Wait(2.5f);
  EXPECT_TRUE(Shown("ReplayDialog"));
  EXPECT_FALSE(Shown("WinDialog"));
  Press("ReplayCloseButton");
  Wait(2.5f);
  EXPECT_TRUE(Shown("WinDialog"));
}

TEST_F(ReplayRecordingTest, ThePlayerPlaysPausesScrubsAndShowsTheFolder) {
  Press("RecordButton");
  Wait(2);
  Press("RecordButton");
  Wait(1.5f);
  // Watch at once: the player waits for the file the worker is still writing.
  Press("ReplayWatchButton");
  RecordingPlayer* player = RecordingPlayer::Current();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return player->duration() > 0; }));
  EXPECT_TRUE(player->playing());
  Wait(0.5f);
  EXPECT_GT(player->framesShown(), 5);

  Press("RecordingPlayPause");
  EXPECT_FALSE(player->playing());
  const int shown = player->framesShown();
  Wait(0.5f);
  EXPECT_EQ(player->framesShown(), shown) << "paused";

  // A press on the bar's right quarter moves there.
  const Vector2 bar = Where("RecordingScrubBar");
  const Rect r = SceneManager::Current()->Find("RecordingScrubBar")->GetComponent<RectTransform>()->screenRect();
  Move({r.x + r.width * 0.75f, bar.y});
  Down({r.x + r.width * 0.75f, bar.y});
  Up({r.x + r.width * 0.75f, bar.y});
  EXPECT_NEAR(player->position() / player->duration(), 0.75, 0.08);

  Press("RecordingOpenFolder");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], SystemShell::FileUrl(tmp / "Replays"));

  Press("RecordingClose");
  Frames(1);
  EXPECT_EQ(RecordingPlayer::Current(), nullptr);
}

TEST_F(ReplayRecordingTest, LeavingTheScreenEndsTheRecordingAndTheNextScreenStartsIdle) {
  Press("RecordButton");
  Wait(0.5f);
  Open("LevelsScene");
  EXPECT_FALSE(ScreenRecorder::Get().IsRecording());
  EXPECT_FALSE(GameController::inRecord);
  Finished();
  Open("PlayScene");
  EXPECT_FALSE(GameController::hasRecord);
  EXPECT_EQ(RecordColor(), Color::white());
}

class SandboxRecordingTest : public ReplayRecordingTest {
 protected:
  void SetUp() override {
    ReplayRecordingTest::SetUp();
    Open("SandboxScene");
  }
};

TEST_F(SandboxRecordingTest, TheSandboxRecordsARunToo) {
  Press("RecordButton");
  EXPECT_TRUE(ScreenRecorder::Get().IsRecording());
  Press("PlayButton");
  Wait(1);
  Press("RecordButton");
  Wait(1.5f);
  EXPECT_TRUE(Shown("ReplayDialog"));
  Finished();
  VideoDecoder dec;
  std::string error;
  ASSERT_TRUE(dec.Open(ReplayRecorder::instance()->lastVideoPath, error)) << error;
}

TEST(ReplayThumbnail, HeightFollowsTheScreenShapeRoundingHalvesToEven) {
  struct Case {
    int w, h, thumbW, expected;
  } cases[] = {
      {1080, 1920, 128, 228}, {1280, 720, 128, 72}, {720, 1280, 128, 228}, {100, 100, 128, 128},
      {256, 1, 128, 0},       {256, 3, 128, 2},     {256, 5, 128, 2},      {0, 720, 128, 128},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ReplayRecorder::ThumbnailHeight(c.w, c.h, c.thumbW), c.expected) << c.w << "x" << c.h;
}

class PortraitRecordingTest : public ReplayRecordingTest {
 protected:
  PortraitRecordingTest() { frame = {1080, 1920}; }
};

TEST_F(PortraitRecordingTest, APortraitScreenGetsA128By228Thumbnail) {
  ReplayRecorder* rec = ReplayRecorder::instance();
  EXPECT_EQ(rec->thumbnailHeight, 228);
  EXPECT_EQ(rec->myThumbnailTexture->width(), 128);
  EXPECT_EQ(rec->myThumbnailTexture->height(), 228);
}

}  // namespace
}  // namespace cw
