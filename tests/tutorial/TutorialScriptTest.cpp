// Both tutorials played by a scripted player through the real game binary.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class TutorialScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) /
          ("cogwork_tutorial_" + std::to_string(getpid()) + "_" +
           testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  /// Runs the game in the test's folder; the exit code, the output in `output`.
  int Run(const std::string& args) {
    const std::string cmd = "cd '" + dir.string() + "' && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
                            COGWORK_BINARY + " --headless --data-dir data " + args + " 2>&1";
    output.clear();
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
    const int status = pclose(p);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  nlohmann::json State(const std::string& name) const {
    std::ifstream in(dir / name);
    return in ? nlohmann::json::parse(in) : nlohmann::json();
  }
  static std::string Script(const std::string& name) {
    return std::string(COGWORK_SOURCE_DIR) + "/tests/tutorial/scripts/" + name;
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  std::string output;
};

TEST_F(TutorialScriptTest, FirstTutorialPlayedToTheEndLandsInTheSecond) {
  ASSERT_EQ(Run("--scene TrainingScene1 --script " + Script("first_tutorial.txt")), 0) << output;
  EXPECT_EQ(output.find("Wrong Position"), std::string::npos) << output;

  const auto start = State("t1_start.json");
  EXPECT_EQ(start["tutorial"]["message"]["shown"], true);
  EXPECT_EQ(start["tutorial"]["message"]["video"], false);  // the first tutorial offers no video
  EXPECT_EQ(start["tutorial"]["masks"], nlohmann::json::array({"TouchMask"}));
  EXPECT_EQ(start["curLevel"], 201);

  const auto run = State("t1_run_finger.json");
  EXPECT_EQ(run["tutorial"]["masks"], nlohmann::json::array({"TouchMaskSimulationButton"}));
  EXPECT_EQ(run["tutorial"]["finger"], true);

  // The machine as it stands does not make it: six seconds later it runs on without a win.
  const auto failed = State("t1_failed.json");
  EXPECT_EQ(failed["isBuildMode"], false);
  EXPECT_EQ(failed["isWin"], false);
  EXPECT_EQ(failed["tutorial"]["message"]["text"], "Oops! The green figure did not make it to the goal.");

  // A press outside the opening reached nothing: still building, still waiting for the tab.
  const auto blocked = State("t1_blocked.json");
  EXPECT_EQ(blocked["isBuildMode"], true);
  EXPECT_EQ(blocked["tutorial"]["masks"], nlohmann::json::array({"TouchMaskToolsButton"}));

  const auto take = State("t1_take.json");
  EXPECT_EQ(take["tutorial"]["masks"], nlohmann::json::array({"TouchMaskRect"}));

  const auto end = State("t1_end.json");
  EXPECT_EQ(end["scene"], "ButtonsHelpScene");
  EXPECT_EQ(end["tutorial"]["message"]["shown"], true);
}

TEST_F(TutorialScriptTest, SecondTutorialGoesForwardBackAndOnToTheLevels) {
  ASSERT_EQ(Run("--scene ButtonsHelpScene --script " + Script("second_tutorial.txt")), 0) << output;
  struct Case {
    const char* state;
    int step;  // the runner's counter: the step shown is one less
    bool back, video;
    int squares;
  };
  for (const Case& c : {Case{"step2_video.json", 2, false, true, 0},  // no back in the first two steps
                        Case{"step3.json", 3, true, false, 0},
                        Case{"step2_again.json", 2, false, true, 0},  // back from TStep3 reruns TStep2
                        Case{"step12.json", 13, false, false, 0},     // no back from TStep12
                        Case{"step13.json", 14, true, false, 1},
                        Case{"back13.json", 12, true, true, 1},       // back from TStep13 reruns TStep11
                        Case{"back17.json", 12, true, true, 1},       // also from its first message
                        Case{"back14.json", 14, true, false, 1},      // back from TStep14 reruns TStep13
                        Case{"step18.json", 19, true, false, 1}}) {
    SCOPED_TRACE(c.state);
    const auto j = State(c.state);
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["tutorial"]["step"], c.step);
    EXPECT_EQ(j["tutorial"]["message"]["back"], c.back);
    EXPECT_EQ(j["tutorial"]["message"]["video"], c.video);
    int squares = 0;
    for (const auto& b : j["buildObjects"]) squares += b["kind"] == "rectangle";
    EXPECT_EQ(squares, c.squares);  // the rerun replaces the block: never two
  }
  // The script's block waits for a select, with only the block left free.
  const auto square = State("square.json");
  EXPECT_EQ(square["tutorial"]["masks"], nlohmann::json::array({"TouchMaskSquare"}));
  EXPECT_EQ(square["tutorial"]["finger"], true);
  EXPECT_EQ(State("step13.json")["selectedObject"]["kind"], "rectangle");
  EXPECT_EQ(State("end.json")["scene"], "LevelsScene");
}

TEST_F(TutorialScriptTest, AHelpVideoPlaysInTheViewUntilItIsClosed) {
  ASSERT_EQ(Run("--scene ButtonsHelpScene --script " + Script("help_video.txt")), 0) << output;
  const auto waiting = State("video_waiting.json")["video"];
  EXPECT_EQ(waiting["waiting"], true);  // the two seconds of preparation
  EXPECT_EQ(waiting["playing"], false);
  const auto early = State("video_early.json")["video"];
  const auto later = State("video_later.json")["video"];
  EXPECT_EQ(early["id"], "rect_circle");
  EXPECT_EQ(later["playing"], true);
  EXPECT_EQ(later["waiting"], false);
  // One second of the game is fifteen frames of the video.
  EXPECT_NEAR(later["clock"].get<double>() - early["clock"].get<double>(), 1.0, 0.05);
  EXPECT_NEAR(later["frames"].get<int>() - early["frames"].get<int>(), 15, 1);
  EXPECT_GT(fs::file_size(dir / "video.png"), 20000u);
  const auto closed = State("video_closed.json");
  EXPECT_EQ(closed["video"]["playing"], false);
  EXPECT_EQ(closed["video"]["frames"], later["frames"]);
  EXPECT_EQ(closed["tutorial"]["message"]["shown"], true);  // back at the same message
}

TEST_F(TutorialScriptTest, RussianIsShownWhenAskedForAndEnglishOtherwise) {
  std::ofstream(dir / "look.txt") << "wait 30\nstate look.json\n";
  for (const char* lang : {"RU", "EN"}) {
    ASSERT_EQ(Run(std::string("--scene TrainingScene1 --lang ") + lang + " --script look.txt"), 0) << output;
    const auto j = State("look.json");
    EXPECT_EQ(j["tutorial"]["language"], lang);
    const std::string text = j["tutorial"]["message"]["text"];
    EXPECT_EQ(text.rfind(std::string(lang) == "RU" ? "Добро пожаловать" : "Welcome", 0), 0u) << text;
  }
  EXPECT_EQ(Run("--lang FR"), 2);
}

}  // namespace
