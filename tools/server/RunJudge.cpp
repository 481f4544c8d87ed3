/*
 * Judges a run in three stages: checks on the file itself, a headless replay in a child process,
 * and a comparison of what the replay printed with what the file claims. The parent drains the
 * child's output through a pipe until it ends or the deadline passes, then reaps the child before
 * using the result. Acceptance needs win, level, time and stars to agree.
 */
#include "RunJudge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <nlohmann/json.hpp>

#include "persistence/RunFile.h"
#include "persistence/SolutionStorage.h"

namespace cw::server {

RunVerdict RunJudge::Judge(const std::string& path) const {
  RunVerdict v;
  // The file says how it ended; the replay below must see the same, or the file was edited.
  std::string why;
  const std::optional<RunRecord> run = RunFile::Read(path, &why);
  if (!run) return Refused("the run file is damaged or from another build");
  if (run->buildId != RunFile::BuildId())
    return Refused("the run was made by build " + run->buildId.substr(0, 80) + ", the server checks runs of " +
                   RunFile::BuildId());
  if (run->level <= 0) return Refused("only runs of the game's own levels go on a board");
  v.board = "pack:" + std::to_string(run->level);
  if (!run->won) return Refused("the run did not win", v.board);
  // A data folder of its own: a check never touches anyone's saves.
  char tmpl[] = "/tmp/cogwork-judge-XXXXXX";
  if (!mkdtemp(tmpl)) return Refused("the server could not check the run");
  const std::string data = tmpl;
  // Removes the folder at whichever return is taken; once a child runs, that is after waitpid. The
  // error_code form keeps a failed removal from throwing.
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{data};
  int out[2];
  // Close-on-exec keeps this pipe out of games started by other checks at the same moment; a write
  // end inherited there would hold back the end of output here.
  if (pipe2(out, O_CLOEXEC) != 0) return Refused("the server could not check the run");
  pid_t pid = fork();
  if (pid < 0) {
    close(out[0]);
    close(out[1]);
    return Refused("the server could not check the run");
  }
  if (pid == 0) {
    dup2(out[1], 1);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, 0);
      dup2(devnull, 2);
    }
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(game_.c_str(), game_.c_str(), "--headless", "--data-dir", data.c_str(), "--play-run", path.c_str(),
          static_cast<char*>(nullptr));
    _exit(127);
  }
  // While the parent held its own write end, read would never report the end of output.
  close(out[1]);
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(budgetMs_);
  bool timedOut = false;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) {
      timedOut = true;
      break;
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, int(left)) <= 0) continue;
    char buf[4096];
    ssize_t n = read(out[0], buf, sizeof buf);
    if (n <= 0) break;
    // Output past the cap is still read but dropped, so a chatty game does not block on a full
    // pipe.
    if (text.size() < 65536) text.append(buf, size_t(n));
  }
  close(out[0]);
  if (timedOut) kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  if (timedOut) return Refused("the run took longer to check than allowed");
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  if (code != 0 && code != 1) return Refused("the run file is damaged or from another build");
  // The game prints one JSON line; take the last line that reads.
  nlohmann::json j;
  // Walks lines from the end: for a 9-character object between newlines at 1 and 11, the first
  // pass sees an empty tail at 12, the second parses from 2 to 11.
  for (size_t end = text.size(); end > 0;) {
    size_t start = text.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    j = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    if (j.is_object() && j.contains("won")) break;
    j = nullptr;
    end = start == 0 ? 0 : start - 1;
  }
  if (!j.is_object()) return Refused("the run file is damaged or from another build");
  if (!j["won"].is_boolean() || !j.value("won", false))
    return Refused("the machine does not win when the run is played", v.board);
  // A missing key reads as null here, fails the type test and is refused rather than throwing.
  if (!j["level"].is_number_integer() || j["level"].get<int>() != run->level)
    return Refused("the replay played another level than the run names", v.board);
  v.won = true;
  // With hundredths printed, a file time of 12.344 matches 12.34 (off by 0.004), while 12.36 does
  // not.
  v.time = j["time"].is_number() ? j["time"].get<double>() : -1;
  v.stars = j["stars"].is_number_integer() ? j["stars"].get<int>() : -1;
  v.parts = int(SolutionStorage::CountItems(run->machine));
  // The replay prints hundredths.
  if (!(std::fabs(v.time - double(run->time)) <= 0.0051))
    return Refused("the run's time is not the time its replay took", v.board);
  if (v.stars != run->stars) return Refused("the run's stars are not the stars its replay earned", v.board);
  v.accepted = true;
  return v;
}

}  // namespace cw::server
