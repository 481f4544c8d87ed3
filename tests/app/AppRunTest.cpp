// Runs the real game binary the way players, tools and CI do.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/render/Image.h"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int code = -1;
  std::string output;
};

RunResult RunShell(const std::string& cmd) {
  RunResult r;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
  int status = pclose(p);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

RunResult RunGame(const std::string& args, const std::string& env = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy",
                  const std::string& cwd = ".") {
  return RunShell("cd '" + cwd + "' && env " + env + " " + COGWORK_BINARY + " " + args + " 2>&1");
}

class AppRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) /
          ("cogwork_app_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));  // other checkouts on the machine run the same tests
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  // An installed copy is 600 MB; a passing test leaves nothing behind, a failing one its files.
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }
  std::string P(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& text) const { std::ofstream(dir / name) << text; }
  fs::path dir;
};

TEST_F(AppRunTest, BadInputStopsWithCode2AndWritesNothing) {
  Write("bad.txt", "wait 2\nfly 1 2\n");
  struct Case {
    std::string args;
    std::string mentions;
  };
  fs::create_directories(P("folder"));
  for (const Case& c : {Case{"--bogus", "--bogus"}, Case{"--level x", "--level"}, Case{"--scene NoSuchScene", "NoSuchScene"},
                        Case{"--script " + P("bad.txt"), "bad.txt:2"}, Case{"--script " + P("missing.txt"), "missing.txt"},
                        Case{"--script " + P("folder"), "is a folder"}, Case{"--screenshot " + P("folder"), "is a folder"},
                        Case{"--state " + P("folder"), "is a folder"}, Case{"--state /dev/null", "is a device"},
                        Case{"--screenshot /dev/zero", "is a device"}, Case{"--lang DE", "'DE'"}}) {
    std::string data = P("data_bad");
    RunResult r = RunGame("--headless --data-dir " + data + " " + c.args);
    EXPECT_EQ(r.code, 2) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.mentions), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(data)) << c.args;
  }
}

TEST_F(AppRunTest, HelpExplainsEverythingAndMissingAssetsAreSaidAndTouchNothing) {
  RunResult help = RunShell(std::string(COGWORK_BINARY) + " --help 2>/dev/null");
  EXPECT_EQ(help.code, 0);
  for (const char* what : {"--scene", "--level", "--data-dir", "--size", "--headless", "--frames", "--script",
                           "--screenshot", "--state", "--check", "--sdl-events", "--lang", "StartScene",
                           "SandboxScene", "press NAME", "key [ctrl+", "COGWORK_ASSETS"})
    EXPECT_NE(help.output.find(what), std::string::npos) << what;

  const std::string data = P("data_noassets");
  RunResult r = RunGame("--headless --data-dir " + data,
                        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy COGWORK_ASSETS=" + P("no_such_folder"));
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.output.find("COGWORK_ASSETS"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("not a folder"), std::string::npos) << r.output;
  EXPECT_FALSE(fs::exists(data));
}

TEST_F(AppRunTest, PicturesFollowALinkAndALongWaitCostsNothingUpFront) {
  fs::create_symlink(P("real.png"), P("link.png"));
  fs::create_symlink("real.json", P("link.json"));
  // A wait of more frames than the run will ever see: it is played frame by frame, not laid out.
  Write("long.txt", "wait 100000000\n");
  RunResult r = RunGame("--headless --scene TestScene --frames 3 --data-dir " + P("data") + " --script " + P("long.txt") +
                        " --screenshot " + P("link.png") + " --state " + P("link.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::is_symlink(P("link.png"))) << "the link stays a link";
  EXPECT_GT(fs::file_size(P("real.png")), 1000u);
  EXPECT_TRUE(fs::is_symlink(P("link.json")));
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(P("real.json")))["frame"], 3);
}

TEST_F(AppRunTest, ScriptedRunPressesAButtonAndReportsTheClick) {
  Write("press.txt",
        "wait 2\n"
        "press TestButton\n"
        "wait 2\n"
        "state " + P("mid.json") + "\n"
        "press NoSuchButton\n");
  RunResult r = RunGame("--headless --scene TestScene --data-dir " + P("data") + " --script " + P("press.txt"));
  // The last line names a control that is not there: the run stops with a message.
  EXPECT_EQ(r.code, 2) << r.output;
  EXPECT_NE(r.output.find("NoSuchButton"), std::string::npos);
  std::ifstream f(P("mid.json"));
  ASSERT_TRUE(f) << r.output;
  nlohmann::json j = nlohmann::json::parse(f);
  EXPECT_EQ(j["scene"], "TestScene");
  EXPECT_EQ(j["testScene"]["clicks"], 1);
  EXPECT_EQ(j["frame"], 7);  // the script starts after the screen's first frame
}

TEST_F(AppRunTest, HeadlessRunWritesPictureAndState) {
  RunResult r = RunGame("--headless --scene TestScene --size 640x360 --frames 3 --data-dir " + P("data") + " --screenshot " +
                  P("shot.png") + " --state " + P("state.json"));
  ASSERT_EQ(r.code, 0) << r.output;
  ASSERT_TRUE(fs::exists(P("shot.png")));
  EXPECT_GT(fs::file_size(P("shot.png")), 1000u);
  nlohmann::json j = nlohmann::json::parse(std::ifstream(P("state.json")));
  EXPECT_EQ(j["frame"], 3);
  EXPECT_NEAR(j["time"].get<double>(), 3.0 / 60, 1e-6);
  EXPECT_TRUE(fs::exists(P("data/cogwork.log")));
}

// A save killed half way leaves its temporary file in MyLevels: the next start removes it and
// nothing else.
TEST_F(AppRunTest, LeftOversOfAStoppedLevelSaveAreRemovedAtStart) {
  fs::create_directories(P("data/MyLevels"));
  Write("data/MyLevels/bridge.lvl.tmp", "half");
  Write("data/MyLevels/ramp.lvl.tmp", "");
  Write("data/MyLevels/bridge.lvl", "AAEAAAD/////AQAAAAAAAAAMAgAAAAxBc3NlbWJseS1DU2hhcnA=");
  Write("data/MyLevels/notes.tmp", "mine");
  RunResult r = RunGame("--headless --scene TestScene --frames 1 --data-dir " + P("data"));
  ASSERT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(P("data/MyLevels/bridge.lvl.tmp")));
  EXPECT_FALSE(fs::exists(P("data/MyLevels/ramp.lvl.tmp")));
  EXPECT_TRUE(fs::exists(P("data/MyLevels/bridge.lvl")));
  EXPECT_TRUE(fs::exists(P("data/MyLevels/notes.tmp")));
}

// The whole way a new player goes: menu, level selection, level 1 built by pointer alone, a win,
// the win dialog, on to level 2. The script is the project's own (tests/app/scripts).
TEST_F(AppRunTest, ScriptedPlayerWinsLevelOneAndGoesOnToLevelTwo) {
  // Once with the script setting the input state, once with its pointer pushed into SDL's own
  // queue as mouse motion and button events and read by the loop a window uses; the second run
  // ends with a window close.
  const std::string script = std::string(COGWORK_SOURCE_DIR) + "/tests/app/scripts/level1_win.txt";
  std::ifstream in(script);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Write("level1_win_close.txt", text + "wait 2\nclose\nwait 600\nstate after_close.json\n");
  for (const std::string mode : {"", "--sdl-events"}) {
    SCOPED_TRACE(mode.empty() ? "input state" : "SDL events");
    const std::string data = P("data" + mode);
    const std::string used = mode.empty() ? script : P("level1_win_close.txt");
    RunResult r = RunGame("--headless " + mode + " --data-dir " + data + " --script " + used,
                          "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", dir.string());
    ASSERT_EQ(r.code, 0) << r.output;
    EXPECT_EQ(r.output.find("Wrong Position"), std::string::npos) << r.output;

    nlohmann::json won = nlohmann::json::parse(std::ifstream(P("level1_won.json")));
    EXPECT_EQ(won["scene"], "PlayScene");
    EXPECT_EQ(won["curLevel"], 1);
    EXPECT_EQ(won["isWin"], true);
    EXPECT_GT(fs::file_size(P("level1_won.png")), 10000u);  // the win dialog with the picture

    nlohmann::json next = nlohmann::json::parse(std::ifstream(P("level2.json")));
    EXPECT_EQ(next["scene"], "PlayScene");
    EXPECT_EQ(next["curLevel"], 2);
    EXPECT_EQ(next["isBuildMode"], true);
    const auto& first = next["progress"]["levels"][0];
    EXPECT_EQ(first["level"], 1);
    EXPECT_EQ(first["access"], "done");
    EXPECT_GE(first["stars"].get<int>(), 1);
    EXPECT_GT(first["time"].get<double>(), 0);
    EXPECT_TRUE(fs::exists(data + "/prefs.db"));
    EXPECT_FALSE(fs::exists(P("after_close.json"))) << "the close ends the run";
    fs::remove(P("level1_won.json"));
    fs::remove(P("level2.json"));
  }
}

// Installed into a prefix, the game runs from anywhere on the assets installed beside it.
TEST_F(AppRunTest, AnInstalledCopyStartsOutsideTheSourceTree) {
  const fs::path build = fs::path(COGWORK_BINARY).parent_path();
  const std::string prefix = P("prefix");
  const std::string install = "cmake --install '" + build.string() + "' --prefix '" + prefix + "' > '" + P("install.log") + "' 2>&1";
  ASSERT_EQ(std::system(install.c_str()), 0) << install;
  ASSERT_TRUE(fs::exists(prefix + "/bin/cogwork"));
  ASSERT_TRUE(fs::exists(prefix + "/bin/cogwork-records"));
  ASSERT_TRUE(fs::exists(prefix + "/share/cogwork/Levels/Level1.json"));
  const std::string cmd = "cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + prefix +
                          "/bin/cogwork' --headless --frames 3 --data-dir '" + P("data") + "' --screenshot '" +
                          P("menu.png") + "' --state '" + P("menu.json") + "' > '" + P("run.log") + "' 2>&1";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::ifstream log(P("data/cogwork.log"));
  const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("assets in " + prefix + "/share/cogwork"), std::string::npos) << text;
  EXPECT_EQ(nlohmann::json::parse(std::ifstream(P("menu.json")))["scene"], "StartScene");
  EXPECT_GT(fs::file_size(P("menu.png")), 10000u) << "the menu is drawn";
}

TEST_F(AppRunTest, ALevelStartedFromTheCommandLineIsRecordedWhenWon) {
  // Level 1 straight from the command line, built and won by the pointer as in the menu run.
  Write("win.txt",
        "wait 150\ndown-on Tool_rectangle\nmove 260 300 6\nmove world 0.5 -6.9 20\nwait 2\nup\nwait 10\n"
        "press PlayButton\nwait 900\nstate " + P("won.json") + "\n");
  RunResult r = RunGame("--headless --level 1 --data-dir " + P("data") + " --script " + P("win.txt"));
  ASSERT_EQ(r.code, 0) << r.output;
  nlohmann::json won = nlohmann::json::parse(std::ifstream(P("won.json")));
  ASSERT_EQ(won["isWin"], true);
  const auto& first = won["progress"]["levels"][0];
  EXPECT_EQ(first["access"], "done");
  EXPECT_GT(first["time"].get<double>(), 0);
  EXPECT_EQ(won["progress"]["current"], true) << "the level's pack is in play";
}

TEST_F(AppRunTest, WhatAnInterruptedSaveLeftIsCleanedAtStart) {
  fs::create_directories(P("data"));
  Write("data/CloudData.tmp", "");
  Write("data/CloudData.gdt.tmp", "half");
  Write("data/CloudData.gdt", "kept\n");
  RunResult r = RunGame("--headless --scene TestScene --frames 1 --data-dir " + P("data"));
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_FALSE(fs::exists(P("data/CloudData.tmp")));
  EXPECT_FALSE(fs::exists(P("data/CloudData.gdt.tmp")));
  EXPECT_TRUE(fs::exists(P("data/CloudData.gdt")));
}

TEST_F(AppRunTest, TheHelpVideoToolAndABenchRunAsTheReadmeSaysLeaveThePlayersDataAlone) {
  // The player's own data folder is under this HOME; a tool or bench run must not make it.
  fs::create_directories(P("home"));
  const std::string env = "-u XDG_DATA_HOME HOME='" + P("home") + "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy";
  Write("idle.txt", "wait 5\n");
  RunResult r = RunShell("cd '" + std::string(COGWORK_SOURCE_DIR) + "' && env " + env + " " + COGWORK_HELPVIDEO_BINARY +
                         " --out '" + P("v.mp4") + "' --size 320x180 --scene TestScene --script '" + P("idle.txt") +
                         "' 2>&1");
  EXPECT_EQ(r.code, 0) << r.output;
  EXPECT_TRUE(fs::exists(P("v.mp4")));
#ifdef COGWORK_SOLUTION_BENCH
  r = RunShell("env " + env + " " + COGWORK_SOLUTION_BENCH + " --benchmark_filter=BM_Undo/50/ --benchmark_min_time=0.001 2>&1");
  EXPECT_EQ(r.code, 0) << r.output;
#endif
  EXPECT_TRUE(fs::is_empty(P("home"))) << "something wrote into the player's data folder";
}

TEST_F(AppRunTest, ClosingTheWindowUnderTheGameSavesAndStops) {
  // A window the window manager destroys while frames are drawn, on an X server of our own.
  // Xvfb and xdotool come with the setup; the leak check is off for system libraries that
  // keep what they allocate for the window.
  const std::string script =
      "Xvfb -displayfd 3 -screen 0 1280x800x24 3>'" + P("display") + "' >/dev/null 2>&1 & X=$!; "
      "for i in $(seq 600); do [ -s '" + P("display") + "' ] && break; sleep 0.1; done; "
      "[ -s '" + P("display") + "' ] || { echo 'no X server'; kill $X; exit 1; }; "
      "export DISPLAY=:$(cat '" + P("display") + "') SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0; "
      "timeout 120 " + std::string(COGWORK_BINARY) + " --level 1 --size 1280x720 --data-dir '" + P("data") + "' & G=$!; "
      // The close comes once the window is mapped, not after a guessed time.
      "W=$(timeout 60 xdotool search --sync --onlyvisible --name '^Cogwork$' 2>/dev/null | head -1); "
      "if [ -n \"$W\" ]; then xdotool windowclose $W; else echo 'no window'; kill $G; fi; "
      "wait $G; echo \"exit $?\"; kill $X";
  Write("close.sh", script);
  const RunResult r = RunShell("bash '" + P("close.sh") + "' 2>&1");
  EXPECT_NE(r.output.find("exit 0"), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find("X Error"), std::string::npos) << r.output;
  std::ifstream log(P("data/cogwork.log"));
  std::stringstream ss;
  ss << log.rdbuf();
  EXPECT_NE(ss.str().find("cogwork stopped"), std::string::npos) << ss.str();
  EXPECT_TRUE(fs::exists(P("data/prefs.db")));
}

TEST_F(AppRunTest, WindowWithoutADisplaySaysSoAndFails) {
  RunResult r = RunGame("--scene TestScene --frames 1 --data-dir " + P("data"), "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11");
  EXPECT_NE(r.code, 0);
  EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
}

}  // namespace
