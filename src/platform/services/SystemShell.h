#pragma once
// The system's browser and file manager.
#include <functional>
#include <string>

namespace cw {

class SystemShell {
 public:
  /// Opens an http(s) address in the browser, or a local folder in the file manager. Only those
  /// two kinds are passed on, and never through a shell. False when refused or nothing opened it.
  static bool OpenUrl(const std::string& url);
  /// file:// address of a local path (spaces and other bytes escaped).
  static std::string FileUrl(const std::string& path);
  /// When set, receives every address instead of the system (tests, headless runs).
  static inline std::function<bool(const std::string&)> opener;
  /// The last address passed on (or refused), for tests and the log.
  static inline std::string lastUrl;
};

}  // namespace cw
