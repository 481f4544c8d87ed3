// cogwork-sounds: makes the game's sounds (make DIR) and checks the files (check DIR).
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Check.h"
#include "OggFile.h"
#include "Synth.h"

namespace {

// Runs one of two commands on a directory: make synthesizes the clips and encodes them as Ogg
// Vorbis, check decodes such files and measures the result. The two meet only through the files,
// so the names in this table must match those from MakeAll. Exit codes are 0 for success, 1 for a
// failed write or check, and 2 for wrong usage.
struct Entry {
  const char* name;
  // Check takes its loop rules from this flag, not from Clip::loop, so the two must agree.
  bool loop;
  double minSeconds;
};

// What the game loads. Loops repeat without a seam; the music also ends and starts in silence,
// since the game waits between its plays.
const Entry kClips[] = {
    {"Music", true, 60},          {"WaitLoop", true, 10},      {"Motor", true, 0.2},
    {"ButtonClick", false, 0},    {"Dialog", false, 0},        {"TaskDone", false, 0},
    {"Win", false, 0},            {"StarGet", false, 0},       {"StarGetInPlay", false, 0},
    {"StartMotor", false, 0},     {"StopMotor", false, 0},     {"ErrorMessage", false, 0},
};

constexpr float kQuality = 0.3f;
// Quieter than this at its peak, an effect would be lost under the music.
constexpr double kMinPeakDb = -12;
// 2 MiB, or 2097152 bytes, for all the files together.
constexpr uintmax_t kMaxTotalBytes = 2u * 1024 * 1024;

int Usage() {
  std::fprintf(stderr, "usage: cogwork-sounds make DIR | check DIR\n");
  return 2;
}

int Make(const std::string& dir) {
  std::error_code ec;
  // The error code keeps this call from throwing; a directory that could not be made shows up as a
  // failed WriteOgg.
  std::filesystem::create_directories(dir, ec);
  for (const cws::Clip& c : cws::MakeAll()) {
    std::string why;
    const std::string path = dir + "/" + c.name + ".ogg";
    if (!cws::WriteOgg(path, c.samples, cws::kRate, kQuality, &why)) {
      std::fprintf(stderr, "cogwork-sounds: %s\n", why.c_str());
      // Stops at the first failure; clips already written stay in the directory.
      return 1;
    }
    std::printf("wrote %s\n", path.c_str());
  }
  return 0;
}

int CheckDir(const std::string& dir) {
  int bad = 0;
  uintmax_t total = 0;
  std::printf("%-14s %7s %9s %9s %6s\n", "clip", "seconds", "peak dBFS", "rms dBFS", "seam");
  for (const Entry& e : kClips) {
    const std::string path = dir + "/" + e.name + ".ogg";
    std::vector<float> s;
    int rate = 0;
    std::string why;
    if (!cws::ReadOgg(path, &s, &rate, &why)) {
      std::printf("%-14s FAIL: %s\n", e.name, why.c_str());
      ++bad;
      // An unreadable file counts as one failure and adds nothing to the total, and the other
      // clips are still checked.
      continue;
    }
    std::error_code ec;
    total += std::filesystem::file_size(path, ec);
    const cws::Measure m = cws::MeasureClip(s, rate, e.loop);
    std::string problems = cws::Problems(m, e.loop, e.minSeconds);
    // A peak of -14 dBFS fails here; the separator is added only when Problems has already
    // reported something.
    if (m.peakDb < kMinPeakDb) problems += (problems.empty() ? "" : "; ") + std::string("too quiet");
    std::printf("%-14s %7.2f %9.2f %9.2f %6.2f %s%s\n", e.name, m.seconds, m.peakDb, m.rmsDb, m.seamJump,
                problems.empty() ? "ok" : "FAIL: ", problems.c_str());
    // A clip counts once, however many problems it has.
    if (!problems.empty()) ++bad;
  }
  std::printf("total %.0f KB\n", double(total) / 1024);
  if (total > kMaxTotalBytes) {
    std::printf("FAIL: more than %ju bytes together\n", kMaxTotalBytes);
    ++bad;
  }
  return bad == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Tested before the argument count, which would send a lone --help to Usage and exit code 2.
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
    std::printf(
        "usage: cogwork-sounds make DIR | check DIR\n"
        "  make DIR   writes the game's music and effects (Ogg Vorbis) into DIR from our own synthesis\n"
        "  check DIR  measures the files in DIR: peaks, loop seams, silent ends, length and size\n");
    return 0;
  }
  if (argc != 3) return Usage();
  const std::string cmd = argv[1], dir = argv[2];
  if (cmd == "make") return Make(dir);
  if (cmd == "check") return CheckDir(dir);
  return Usage();
}
