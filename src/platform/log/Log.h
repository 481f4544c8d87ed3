#pragma once
// The one diagnostic log: stderr and a file in the data folder. Never shown to players.
#include <string>

namespace cw {

class Log {
 public:
  enum class Level { Debug, Info, Warn, Error };
  /// Also writes to this file from now on (appends); empty path stops file output.
  static void OpenFile(const std::string& path);
  static void CloseFile();
  /// Lines below this level are dropped (default Info).
  static void SetLevel(Level l);
  /// Keeps stderr quiet (tests that provoke errors on purpose).
  static void SetQuiet(bool q);
  static void Debug(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Info(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Warn(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  static void Error(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
  /// The last line written at Warn or above (tests check what was reported).
  static std::string LastProblem();
  static void Write(Level l, const std::string& line);
};

}  // namespace cw
