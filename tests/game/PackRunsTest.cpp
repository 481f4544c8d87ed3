// Determinism over the pack: each level's reference machine, played by the level check with its
// knob, leaves a run; that run replayed (--play-run) ends the same way, with every body where
// the check left it, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "content/Screens.h"
#include "game/GameController.h"
#include "game/LevelLoader.h"
#include "game/RunRecorder.h"
#include "persistence/RunFile.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// What one pass through the app leaves behind: exit code, JSON result line and final body state.
// The test makes two of these per level, first from a check that writes a run file, then from a
// replay of that file, and compares them for equality. Without a result line, result stays null.
struct Played {
  int code = -1;
  nlohmann::json result;
  /// Every body, bit for bit, after the run's last step.
  std::vector<uint32_t> bodies;
};

// Runs the app in this process and looks at the recorder after each frame. The bodies are taken on
// the frame where recording or replaying has just stopped, while the scene still exists. A later
// run in the same pass would replace them.
Played Play(const Options& o) {
  Played p;
  bool inRun = false;
  auto afterFrame = [&](long) {
    RunRecorder* r = RunRecorder::instance();
    const bool running = r && (r->recording() || r->replaying());
    if (inRun && !running) {
      p.bodies.clear();
      for (Rigidbody2D* rb : SceneManager::Current()->FindObjectsOfType<Rigidbody2D>()) {
        // Bits instead of floats, so not even a rounding difference passes. Each body adds three
        // entries in the order the scene finds them, so that order has to match too.
        p.bodies.push_back(std::bit_cast<uint32_t>(rb->position().x));
        p.bodies.push_back(std::bit_cast<uint32_t>(rb->position().y));
        p.bodies.push_back(std::bit_cast<uint32_t>(rb->rotation()));
      }
    }
    inRun = running;
  };
  testing::internal::CaptureStdout();
  p.code = App::Run(o, afterFrame);
  const std::string out = testing::internal::GetCapturedStdout();
  const size_t at = out.rfind("{\"level\"");
  if (at != std::string::npos) p.result = nlohmann::json::parse(out.substr(at, out.find('\n', at) - at), nullptr, false);
  return p;
}

class PackRunsTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    Log::SetQuiet(false);
  }
};

TEST_P(PackRunsTest, TheReferenceRunReplaysToTheSameEnd) {
  const int n = GetParam();
  if (!LevelLoader::HasLevel(n)) GTEST_SKIP() << "level " << n << " does not ship";
  const std::string data = (fs::path(testing::TempDir()) / ("cw_pack_runs_" + std::to_string(n))).string();
  // Clears what an earlier session left, so the run file found below was written by this check.
  fs::remove_all(data);
  Options check;
  check.scene = "PlayScene";
  check.level = n;
  check.headless = true;
  check.check = true;
  check.dataDir = data;
  const Played live = Play(check);
  ASSERT_EQ(live.code, 0) << live.result;
  const std::string file = data + "/" + RunFile::kFolder + "/Level" + std::to_string(n) + ".best.run";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_LT(fs::file_size(file), 8192u);
  RecordProperty("runBytes", int(fs::file_size(file)));

  Options replay;
  // Scene and level stay unset here: the replay is given the run file alone.
  replay.headless = true;
  replay.playRun = file;
  replay.dataDir = data;
  const Played again = Play(replay);
  EXPECT_EQ(again.code, 0) << again.result;
  EXPECT_EQ(again.result, live.result);
  // Two empty lists would compare equal, so an end of run that was never seen must fail here.
  ASSERT_FALSE(live.bodies.empty());
  EXPECT_EQ(again.bodies, live.bodies);
}

// The end of Range is exclusive, so this covers levels 1 to 60; numbers that do not ship are
// skipped.
INSTANTIATE_TEST_SUITE_P(Pack, PackRunsTest, testing::Range(1, 61));

}  // namespace
}  // namespace cw
