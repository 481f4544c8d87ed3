// The real game binary killed, closed and stopped in the middle of building: what the player
// built is on disk as it was a moment before, and what was stored before is never lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "persistence/CustomLevel.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// What the store on disk holds under `key`, read as another program would (read-only).
std::string Stored(const fs::path& db, const std::string& key) {
  sqlite3* h = nullptr;
  std::string value;
  if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_busy_timeout(h, 2000);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h, "SELECT value FROM prefs WHERE key = ?", -1, &st, nullptr) == SQLITE_OK) {
      sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
      if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
        value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
      sqlite3_finalize(st);
    }
  }
  sqlite3_close(h);
  return value;
}

// Items of a machine (each ends with ':'); of an editor's level, its layout's and its machine's.
int Items(const std::string& stored) {
  const auto count = [](const std::string& m) { return int(std::count(m.begin(), m.end(), ':')); };
  if (stored.find(':') != std::string::npos || stored.empty()) return count(stored);
  cw::CustomLevel level;
  return level.Deserialize(stored) ? count(level.level) + count(level.solution) : -1;
}

// The game started with `args`, its output thrown away; returns its process id.
pid_t Start(const std::vector<std::string>& args) {
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (FILE* null = std::fopen("/dev/null", "w")) {
      dup2(fileno(null), 1);
      dup2(fileno(null), 2);
    }
    std::vector<char*> argv{const_cast<char*>(COGWORK_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(COGWORK_BINARY, argv.data());
    _exit(127);
  }
  return pid;
}

// Waits for the game to end; its exit code, or -signal when a signal ended it.
int Reap(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

class KeepTheMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(testing::TempDir()) /
          ("cogwork_keep_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Parts pulled from the strip one after another and dropped side by side, then a long wait.
  std::string PullScript(const std::vector<std::string>& tools, const char* end = "wait 100000000\n") const {
    std::string s = "wait 5\n";
    int x = 420;
    for (const std::string& tool : tools) {
      s += "down-on Tool_" + tool + "\nmove 300 300 6\nmove " + std::to_string(x) + " 330 10\nwait 2\nup\nwait 20\n";
      x += 80;
    }
    return s + end;
  }
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  // The screen opened again on the same data: the build objects it shows.
  nlohmann::json Reopen(const std::vector<std::string>& screen, const fs::path& data) const {
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--frames", "5", "--state",
                                  (dir / "reopened.json").string()};
    args.insert(args.end(), screen.begin(), screen.end());
    EXPECT_EQ(Reap(Start(args)), 0);
    return nlohmann::json::parse(std::ifstream(dir / "reopened.json"))["buildObjects"];
  }

  fs::path dir;
};

struct Screen {
  const char* what;
  std::vector<std::string> args;
  std::string key;
  std::vector<std::string> tools;
};

const Screen kScreens[] = {
    {"sandbox", {"--scene", "SandboxScene"}, "SanboxLastSolution",
     {"rectangle", "circle", "rectangle", "circle", "rectangle", "circle", "rectangle", "circle", "rectangle"}},
    {"level 17", {"--level", "17"}, "playerSolutionTag17",
     {"rectangle", "circle", "rectangle", "circle", "rectangle", "rivet", "bolt", "rivet", "motor"}},
    {"editor", {"--scene", "LevelEditorScene"}, "LevelBuilderLevel",
     {"sRectangle", "sCircle", "dRectangle", "sRectangle", "sCircle", "dRectangle", "sRectangle", "sCircle"}},
};

TEST_F(KeepTheMachineTest, AKillAtARandomMomentKeepsEveryPartStoredBeforeIt) {
  std::random_device seed;
  for (const Screen& screen : kScreens) {
    const unsigned s = seed();
    SCOPED_TRACE(testing::Message() << screen.what << ", seed " << s);
    std::mt19937 random(s);
    const fs::path data = dir / (std::string("data_") + screen.key);
    const fs::path db = data / "prefs.db";
    std::vector<std::string> args{"--headless", "--data-dir", data.string(), "--script",
                                  Write("pulls.txt", PullScript(screen.tools))};
    args.insert(args.end(), screen.args.begin(), screen.args.end());
    const pid_t game = Start(args);
    // Kill it after a random number of drops, a random moment into the next one.
    const int after = std::uniform_int_distribution<int>(2, int(screen.tools.size()) - 2)(random);
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    while (Items(Stored(db, screen.key)) < after && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 400)(random)));
    const int before = Items(Stored(db, screen.key));
    ASSERT_GE(before, after) << "each drop is stored as it ends";
    kill(game, SIGKILL);
    ASSERT_EQ(Reap(game), -SIGKILL);

    const std::string kept = Stored(db, screen.key);
    EXPECT_GE(Items(kept), before) << "nothing stored before the kill is lost";
    EXPECT_LE(Items(kept), int(screen.tools.size()));
    // The next start builds the machine as it was left: every stored part, and only those.
    const nlohmann::json objects = Reopen(screen.args, data);
    EXPECT_EQ(int(objects.size()), Items(kept));
    EXPECT_EQ(Items(Stored(db, screen.key)), Items(kept)) << "opening changes nothing";
  }
}

// In a window (frames paced by the clock, as a player sees them), a drag that goes on is stored
// at least once a wall-clock second: a kill at a random moment of it loses at most the last one.
TEST_F(KeepTheMachineTest, AKillDuringADragInAWindowLosesAtMostTheLastWallSecond) {
  std::random_device seed;
  const unsigned s = seed();
  SCOPED_TRACE(testing::Message() << "seed " << s);
  std::mt19937 random(s);
  std::string script = "wait 5\ndown-on Tool_rectangle\nmove 300 300 6\n";
  for (int i = 0; i < 40; ++i) script += i % 2 ? "move 320 330 40\n" : "move 700 300 40\n";
  const fs::path data = dir / "data_window";
  const fs::path db = data / "prefs.db";
  const pid_t game = Start({"--data-dir", data.string(), "--scene", "SandboxScene", "--script", Write("drag.txt", script)});
  using Clock = std::chrono::steady_clock;
  // Every change of the stored machine as another program sees it, with the wall time it came.
  std::string last;
  std::vector<Clock::time_point> changes;
  const auto watch = [&] {
    const std::string now = Stored(db, "SanboxLastSolution");
    if (now != last && Items(now) > 0) {
      last = now;
      changes.push_back(Clock::now());
    }
  };
  const auto deadline = Clock::now() + 60s;
  while (changes.empty() && Clock::now() < deadline) {
    watch();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_FALSE(changes.empty()) << "the drag is stored while it goes on";
  const auto killAt = Clock::now() + std::chrono::milliseconds(std::uniform_int_distribution<int>(1500, 4000)(random));
  while (Clock::now() < killAt) {
    watch();
    std::this_thread::sleep_for(5ms);
  }
  watch();
  kill(game, SIGKILL);
  const Clock::time_point killed = Clock::now();
  ASSERT_EQ(Reap(game), -SIGKILL);

  // A second between stores, and a little for the frame that writes and for this watch.
  const auto bound = 1000ms + 350ms;
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_LE(changes[i] - changes[i - 1], bound) << "store " << i;
  EXPECT_LE(killed - changes.back(), bound) << "at most the last second is lost";
  EXPECT_EQ(Stored(db, "SanboxLastSolution"), last) << "what was stored before the kill is all there";
}

// A part still held under the pointer when the game is told to stop: the window closed (the
// script's close), or SIGTERM from the system. Both store it before the game ends.
TEST_F(KeepTheMachineTest, ClosingOrStoppingInTheMiddleOfADragKeepsThePart) {
  for (const bool signal : {false, true}) {
    SCOPED_TRACE(signal ? "SIGTERM" : "window closed");
    const fs::path data = dir / (signal ? "data_term" : "data_close");
    // Closed a tenth of a second into the drag, before the once-a-second rule has stored it.
    const std::string script = Write("held.txt", "wait 5\ndown-on Tool_rectangle\nmove 300 300 6\nmove 600 330 6\n" +
                                                     std::string(signal ? "move 640 330 100000\n" : "close\n"));
    const pid_t game = Start({"--headless", "--data-dir", data.string(), "--scene", "SandboxScene", "--script", script});
    if (signal) {
      // Once the drag is under way (the once-a-second rule has stored it): the game is up and
      // handles the signal as a quit.
      const auto deadline = std::chrono::steady_clock::now() + 60s;
      while (Items(Stored(data / "prefs.db", "SanboxLastSolution")) < 1 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
      kill(game, SIGTERM);
    }
    EXPECT_EQ(Reap(game), 0) << "a clean stop";
    EXPECT_EQ(Items(Stored(data / "prefs.db", "SanboxLastSolution")), 1);
    EXPECT_EQ(Reopen({"--scene", "SandboxScene"}, data).size(), 1u);
  }
}

}  // namespace
