#include "RunJudge.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>

namespace cw::server {

RunVerdict RunJudge::Judge(const std::string& path) const {
  RunVerdict v;
  // A data folder of its own: a check never touches anyone's saves.
  char tmpl[] = "/tmp/cogwork-judge-XXXXXX";
  if (!mkdtemp(tmpl)) return Refused("the server could not check the run");
  const std::string data = tmpl;
  struct Cleanup {
    std::string dir;
    ~Cleanup() {
      std::error_code ec;
      std::filesystem::remove_all(dir, ec);
    }
  } cleanup{data};
  int out[2];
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
  for (size_t end = text.size(); end > 0;) {
    size_t start = text.rfind('\n', end - 1);
    start = start == std::string::npos ? 0 : start + 1;
    j = nlohmann::json::parse(text.substr(start, end - start), nullptr, false);
    if (j.is_object() && j.contains("won")) break;
    j = nullptr;
    end = start == 0 ? 0 : start - 1;
  }
  if (!j.is_object()) return Refused("the run file is damaged or from another build");
  v.won = j.value("won", false);
  v.time = j.value("time", 0.0);
  v.stars = j.value("stars", 0);
  v.parts = j.value("parts", 0);
  if (j.contains("level") && j["level"].is_number_integer())
    v.board = "pack:" + std::to_string(j["level"].get<int>());
  else if (j.contains("levelHash") && j["levelHash"].is_string())
    v.board = "hash:" + j["levelHash"].get<std::string>();
  if (!v.won) return Refused("the machine does not win when the run is played", v.board);
  v.accepted = true;
  return v;
}

}  // namespace cw::server
