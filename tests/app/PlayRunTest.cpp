// --play-run through the real binary: a check's run replays to the check's own line, a damaged
// file is refused by name, a run of another build says so, and a replay becomes a video.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/RunFile.h"
#include "platform/video/VideoDecoder.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

struct Ran {
  int code = -1;
  std::string out;
};

Ran Binary(const std::string& args) {
  const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + COGWORK_BINARY + " " + args + " 2>&1";
  Ran r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  const int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string Line(const std::string& out) {
  const size_t at = out.rfind("{\"level\"");
  return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

TEST(PlayRunTest, ARunReplaysToItsLineAndBadFilesAreRefused) {
  const fs::path dir = fs::path(testing::TempDir()) / "cw_play_run";
  fs::remove_all(dir);
  const std::string data = " --data-dir " + (dir / "data").string();
  const Ran check = Binary("--headless --scene PlayScene --level 1 --check" + data);
  ASSERT_EQ(check.code, 0) << check.out;
  const fs::path best = dir / "data" / RunFile::kFolder / "Level1.best.run";
  ASSERT_TRUE(fs::exists(best));
  EXPECT_LT(fs::file_size(best), 8192u);

  const Ran replay = Binary("--headless --play-run " + best.string() + data);
  EXPECT_EQ(replay.code, 0) << replay.out;
  EXPECT_EQ(Line(replay.out), Line(check.out));
  EXPECT_EQ(replay.out.find("another"), std::string::npos) << "the same build";

  // Damaged in the middle, cut short, not a run at all: refused by name, with code 2.
  std::ifstream in(best, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string flipped = bytes;
  flipped[bytes.size() / 2] = char(flipped[bytes.size() / 2] ^ 0x10);
  for (const std::string& bad : {flipped, bytes.substr(0, bytes.size() - 4), std::string("not a run")}) {
    const fs::path file = dir / "bad.run";
    std::ofstream(file, std::ios::binary) << bad;
    const Ran r = Binary("--headless --play-run " + file.string() + data);
    EXPECT_EQ(r.code, 2) << r.out;
    EXPECT_NE(r.out.find(file.string()), std::string::npos) << r.out;
    EXPECT_EQ(Line(r.out), "");
  }

  std::optional<RunRecord> run = RunFile::Read(best.string(), nullptr);
  ASSERT_TRUE(run);
  // A custom level's run whose level does not read builds nothing.
  RunRecord custom = *run;
  custom.level = 0;
  custom.customLevel = "sRectangle,!!!!:";
  const fs::path broken = dir / "custom.run";
  ASSERT_TRUE(RunFile::Write(broken.string(), custom, nullptr));
  const Ran c = Binary("--headless --play-run " + broken.string() + data);
  EXPECT_EQ(c.code, 2) << c.out;
  EXPECT_NE(c.out.find(broken.string()), std::string::npos) << c.out;
  EXPECT_NE(c.out.find("its level is damaged"), std::string::npos) << c.out;

  // Another build's run still plays, and says whose it is first.
  run->buildId = "1.0-elsewhere";
  const fs::path other = dir / "other.run";
  ASSERT_TRUE(RunFile::Write(other.string(), *run, nullptr));
  const Ran r = Binary("--headless --play-run " + other.string() + data);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("made by build 1.0-elsewhere"), std::string::npos) << r.out;
  EXPECT_LT(r.out.find("made by build"), r.out.find("{\"level\""));
}

TEST(PlayRunTest, AReplayBecomesAVideo) {
  const fs::path dir = fs::path(testing::TempDir()) / "cw_play_run_video";
  fs::remove_all(dir);
  const std::string data = " --data-dir " + (dir / "data").string();
  ASSERT_EQ(Binary("--headless --scene PlayScene --level 1 --check" + data).code, 0);
  const fs::path best = dir / "data" / RunFile::kFolder / "Level1.best.run";
  const fs::path mp4 = dir / "run.mp4";
  const Ran r = Binary("--headless --play-run " + best.string() + " --video " + mp4.string() + " --size 320x180" + data);
  ASSERT_EQ(r.code, 0) << r.out;
  VideoDecoder video;
  std::string error;
  ASSERT_TRUE(video.Open(mp4.string(), error)) << error;
  EXPECT_EQ(video.Width(), 320);
  // The run lasts several seconds at 30 frames a second.
  std::optional<RunRecord> run = RunFile::Read(best.string(), nullptr);
  ASSERT_TRUE(run);
  std::vector<uint8_t> rgba;
  double pts = 0;
  int frames = 0;
  while (video.NextFrame(rgba, &pts)) ++frames;
  EXPECT_GE(frames, int(run->time * 30) - 2);
}

}  // namespace
}  // namespace cw
