/*
 * Formats a message, drops it if it is below the level, then sends it to stderr and an optional
 * file. The printf-style functions made by the macro go through VWrite into Write, which takes the
 * mutex so that lines from several threads do not mix.
 */
#include "platform/log/Log.h"

#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace cw {

namespace {
std::mutex gMutex;
FILE* gFile = nullptr;
Log::Level gLevel = Log::Level::Info;
bool gQuiet = false;
std::string gLast;

const char* Name(Log::Level l) {
  switch (l) {
    case Log::Level::Debug: return "debug";
    case Log::Level::Info: return "info";
    case Log::Level::Warn: return "warn";
    case Log::Level::Error: return "error";
  }
  return "?";
}

void VWrite(Log::Level l, const char* fmt, va_list ap) {
  char buf[2048];
  // Cuts a message at 2047 characters plus the terminator; a direct Write has no such limit.
  std::vsnprintf(buf, sizeof buf, fmt, ap);
  Log::Write(l, buf);
}
}  // namespace

void Log::OpenFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (gFile) std::fclose(gFile);
  // If the open fails, gFile is null and Write simply skips the file.
  gFile = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}

void Log::CloseFile() { OpenFile(""); }
void Log::SetLevel(Level l) { gLevel = l; }
void Log::SetQuiet(bool q) { gQuiet = q; }

std::string Log::LastProblem() {
  std::lock_guard<std::mutex> lock(gMutex);
  return gLast;
}

void Log::Write(Level l, const std::string& line) {
  if (l < gLevel) return;
  std::lock_guard<std::mutex> lock(gMutex);
  // Recorded before the quiet check, so silenced problems still reach LastProblem.
  if (l >= Level::Warn) gLast = line;
  if (!gQuiet) std::fprintf(stderr, "cogwork %s: %s\n", Name(l), line.c_str());
  if (gFile) {
    std::time_t t = std::time(nullptr);
    char ts[32];
    std::strftime(ts, sizeof ts, "%Y-%m-%d %H:%M:%S", std::localtime(&t));
    std::fprintf(gFile, "%s %s: %s\n", ts, Name(l), line.c_str());
    // Flushed per line, so a crash loses no finished line.
    std::fflush(gFile);
  }
}

#define COGWORK_LOG_FN(NAME, LEVEL)      \
  void Log::NAME(const char* fmt, ...) { \
    va_list ap;                          \
    va_start(ap, fmt);                   \
    VWrite(LEVEL, fmt, ap);              \
    va_end(ap);                          \
  }
COGWORK_LOG_FN(Debug, Level::Debug)
COGWORK_LOG_FN(Info, Level::Info)
COGWORK_LOG_FN(Warn, Level::Warn)
COGWORK_LOG_FN(Error, Level::Error)
#undef COGWORK_LOG_FN

}  // namespace cw
