// The idle window's share of a core: the game opened in a window on the main menu, left alone
// until its cogs come to rest, then its CPU time measured over 5 s; five runs, min and median.
// With no display the window is SDL's dummy one, which runs the same loop. Goal: under 5 %.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// utime + stime of the process, in seconds.
double CpuSeconds(pid_t pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && rest >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

double OneRun(const char* dataDir) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execl(COGWORK_BINARY, COGWORK_BINARY, "--data-dir", dataDir, "--size", "1280x720", nullptr);
    _exit(127);
  }
  sleep(6);  // the menu opens, its cogs turn and come to rest
  const double a = CpuSeconds(pid);
  sleep(5);
  const double b = CpuSeconds(pid);
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return a < 0 || b < 0 ? -1 : (b - a) / 5.0 * 100.0;
}

}  // namespace

int main(int argc, char** argv) {
  // `--data-dir DIR` runs the game on that folder; by default a temporary one, removed after.
  std::string given;
  for (int i = 1; i + 1 < argc; ++i)
    if (std::string(argv[i]) == "--data-dir") given = argv[i + 1];
  char made[] = "/tmp/cogwork_idle_XXXXXX";
  if (given.empty() && !mkdtemp(made)) return 1;
  const char* dir = given.empty() ? made : given.c_str();
  std::vector<double> shares;
  for (int i = 0; i < 5; ++i) {
    const double s = OneRun(dir);
    if (s < 0) {
      std::fprintf(stderr, "idle_bench: the game did not run\n");
      return 1;
    }
    std::printf("run %d: %.2f %% of a core\n", i + 1, s);
    shares.push_back(s);
  }
  std::sort(shares.begin(), shares.end());
  std::printf("idle menu in a window: min %.2f %%, median %.2f %% of a core (goal < 5 %%)\n", shares.front(),
              shares[2]);
  if (given.empty()) std::system((std::string("rm -rf ") + dir).c_str());
  return shares[2] < 5 ? 0 : 1;
}
