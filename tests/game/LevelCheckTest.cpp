// The level check (--check): every shipped level with its reference solution through the real
// binary, against an empty machine and with broken layouts through the app itself.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "content/Screens.h"
#include "game/GameController.h"
#include "persistence/RectSerialization.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace cw {
namespace {

namespace fs = std::filesystem;

// Runs the level check in two ways: as a child process of the real binary, and through App::Run
// inside the test, where the asset root can be swapped. Both ways yield an exit code and captured
// text, and ResultLine picks the JSON verdict out of that text. The codes are told apart
// throughout: 0 for a won level, 1 for a readable level that is not won, 2 for a broken one. Tests
// that change a level write the changed copy under a temporary assets directory and check it
// there, so the shipped files are only read.
struct BinaryRun {
  // Stays -1 when the command cannot be started, which matches none of the codes the tests expect.
  int code = -1;
  std::string output;
};

BinaryRun Binary(const std::string& args) {
  // popen reads standard output only, so standard error is merged into it; the tests search the
  // log lines and the JSON line in one string.
  const std::string cmd = std::string("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + COGWORK_BINARY + " " + args + " 2>&1";
  BinaryRun r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  // Read to end of file before pclose: closing the pipe early could end a child that is still
  // writing and lose its exit code.
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  const int status = pclose(p);
  // A child ended by a signal has no exit status, so a crash is reported as -1 and not as a lost
  // or broken level.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

/// The check's one JSON line among the log lines.
nlohmann::json ResultLine(const std::string& output) {
  // The last match wins, so an earlier log line with the same start is passed over. Without a
  // closing newline the count is huge and substr simply stops at the end of the text.
  size_t at = output.rfind("{\"level\"");
  if (at == std::string::npos) return nullptr;
  // With exceptions off, bad JSON gives a discarded value; like the null returned above it fails
  // is_object(), so callers need that one test before they index.
  return nlohmann::json::parse(output.substr(at, output.find('\n', at) - at), nullptr, false);
}

// Other checkouts on the machine run the same tests at the same time: a folder of this run's own.
std::string DataDir(const std::string& name) {
  return (fs::path(testing::TempDir()) / ("cogwork_check_" + name + "_" + std::to_string(getpid()))).string();
}

// Counts upwards from 1 and stops at the first gap: with files 1 to 12 and 14 the result is 12,
// and level 14 would not be checked.
int ShippedLevels() {
  int n = 0;
  while (fs::exists(fs::path(COGWORK_ASSETS_DIR) / ("Levels/Level" + std::to_string(n + 1) + ".json"))) ++n;
  return n;
}

TEST(LevelCheckTest, EveryShippedLevelIsWonByItsReferenceSolution) {
  const int levels = ShippedLevels();
  // Without a lower bound a wrong assets path would give 0 levels and the loop below would pass
  // without checking anything.
  EXPECT_GE(levels, 12) << "the first page is shipped";
  for (int n = 1; n <= levels; ++n) {
    BinaryRun r = Binary("--headless --scene PlayScene --level " + std::to_string(n) + " --check --data-dir " + DataDir("reference"));
    EXPECT_EQ(r.code, 0) << "level " << n << " is not won by its reference solution:\n" << r.output;
    nlohmann::json j = ResultLine(r.output);
    ASSERT_TRUE(j.is_object()) << r.output;
    EXPECT_EQ(j["level"], n);
    EXPECT_EQ(j["won"], true);
    EXPECT_LT(j["time"].get<double>(), 60.0);
  }
}

TEST(LevelCheckTest, AMissingLevelIsBroken) {
  BinaryRun r = Binary("--headless --scene PlayScene --level 99 --check --data-dir " + DataDir("missing"));
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("Levels/Level99.json"), std::string::npos) << r.output;
}

/// The check run inside this process, reading the test layouts as the game's assets.
class LevelCheckInProcess : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetQuiet(true); }
  void TearDown() override {
    Resources::SetRoot("");
    Log::SetQuiet(false);
  }
  int Check(int level, std::string* out, std::string* err,
            const std::string& root = std::string(COGWORK_ASSETS_DIR) + "/../tests/game/levels") {
    Resources::SetRoot(root);
    Options o;
    o.scene = "PlayScene";
    o.level = level;
    o.headless = true;
    o.check = true;
    o.dataDir = DataDir("fixtures");
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    const int code = App::Run(o);
    *out = testing::internal::GetCapturedStdout();
    *err = testing::internal::GetCapturedStderr();
    return code;
  }
};

TEST_F(LevelCheckInProcess, BrokenLayoutsGiveCode2AndNameTheFile) {
  struct Case {
    int level;
    std::string says;
  };
  // Indexes in the messages count from 0, so levelShapes[1] is the second piece. An unknown figure
  // fails the check here, although the play screen skips it and builds the rest.
  for (const Case& c : {Case{2, "Levels/Level2.json: parse error"},
                        Case{3, "Levels/Level3.json: levelShapes[1]: no figure named 'noSuchFigure'"},
                        Case{4, "Levels/Level4.json: levelShapes[1]: size"},
                        Case{7, "Levels/Level7.json: solution: not a readable solution string"},
                        Case{8, "Levels/Level8.json: checkKnob: a number from -1 to 1 expected"}}) {
    std::string out, err;
    EXPECT_EQ(Check(c.level, &out, &err), 2) << c.level << "\n" << out << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
    nlohmann::json j = ResultLine(out);
    ASSERT_TRUE(j.is_object()) << out;
    EXPECT_EQ(j["level"], c.level);
    EXPECT_EQ(j["won"], false);
  }
}

TEST_F(LevelCheckInProcess, AWholeLayoutWithoutAWinIsCode1) {
  std::string out, err;
  EXPECT_EQ(Check(1, &out, &err), 1) << out << err;
  // Searched in the raw text because the parsed object sorts its keys and would hide a change of
  // order.
  EXPECT_NE(out.find("{\"level\":1,\"won\":false,\"time\":"), std::string::npos) << "fields in a fixed order: " << out;
  nlohmann::json j = ResultLine(out);
  ASSERT_TRUE(j.is_object()) << out;
  EXPECT_EQ(j["stars"], 0);
}

// The shipped levels with their reference solutions taken out (checkKnob kept: a pushed knob
// alone must not win either).
TEST_F(LevelCheckInProcess, NoShippedLevelIsWonByAnEmptyMachine) {
  const fs::path root = fs::path(DataDir("empty_machine")) / "assets";
  fs::create_directories(root / "Levels");
  const int levels = ShippedLevels();
  EXPECT_GE(levels, 12) << "the first page is shipped";
  for (int n = 1; n <= levels; ++n) {
    const std::string name = "Levels/Level" + std::to_string(n) + ".json";
    std::ifstream in(fs::path(COGWORK_ASSETS_DIR) / name);
    nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_TRUE(level.is_object()) << name;
    level["solution"] = "";
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Check reads it.
    std::ofstream(root / name) << level.dump();
    std::string out, err;
    // Exactly 1 is required: a 2 would mean the stripped level could not be read, which proves
    // nothing about playing it.
    EXPECT_EQ(Check(n, &out, &err, root.string()), 1) << "level " << n << " is won without a machine, or broken:\n" << out << err;
    nlohmann::json j = ResultLine(out);
    ASSERT_TRUE(j.is_object()) << out;
    EXPECT_EQ(j["level"], n);
    EXPECT_EQ(j["won"], false);
    EXPECT_LE(j["time"].get<double>(), 60.0);
  }
}

// Level 1 with its reference machine changed: what play refuses is a lost check that says why,
// and a machine beyond the level's tools is a broken level.
TEST_F(LevelCheckInProcess, AMachineThatPlayRefusesLosesWithTheReason) {
  const fs::path root = fs::path(DataDir("refused")) / "assets";
  fs::create_directories(root / "Levels");
  std::ifstream in(fs::path(COGWORK_ASSETS_DIR) / "Levels/Level1.json");
  nlohmann::ordered_json level = nlohmann::ordered_json::parse(in, nullptr, false);
  ASSERT_TRUE(level.is_object());
  const std::string item = level["solution"].get<std::string>();  // one block resting on the pit floor
  const size_t cut = item.find(',');
  auto sunk = RectSerialization::FromText(item.substr(cut + 1, item.size() - cut - 2));
  ASSERT_TRUE(sunk.ok());
  sunk->positionY -= 0.5f;
  const struct {
    std::string solution;
    float longestBlock;  // 0: the level sets none
    int code;
    std::string says;
  } cases[] = {
      {"rectangle," + sunk->ToText() + ":", 0, 1, "Error! Wrong Position."},
      {item + item, 0, 2, "more parts than the level's tools allow"},
      // A block longer than the level allows is left out like one part too many.
      {item, std::max(sunk->scaleX, sunk->scaleY) - 0.5f, 2, "more parts than the level's tools allow"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    level["solution"] = c.solution;
    if (c.longestBlock > 0)
      level["longestBlock"] = c.longestBlock;
    else
      level.erase("longestBlock");
    std::ofstream(root / "Levels/Level1.json") << level.dump();
    std::string out, err;
    EXPECT_EQ(Check(1, &out, &err, root.string()), c.code) << out << err;
    nlohmann::json j = ResultLine(out);
    ASSERT_TRUE(j.is_object()) << out;
    EXPECT_EQ(j["won"], false);
    EXPECT_NE(j["error"].get<std::string>().find(c.says), std::string::npos) << out;
  }
}

}  // namespace
}  // namespace cw
