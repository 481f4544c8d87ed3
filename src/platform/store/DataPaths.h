#pragma once
// Where the game keeps what it writes: the persistent data folder.
#include <string>

namespace cw {

class DataPaths {
 public:
  /// Uses `dir` as the data folder from now on (--data-dir, tests); empty goes back to the default.
  static void SetDataDir(const std::string& dir);
  /// The data folder, created if missing: the override, else $XDG_DATA_HOME/cogwork,
  /// else ~/.local/share/cogwork. Empty (and an error in the log) when it cannot be created.
  static std::string DataDir();
  /// A file or folder inside the data folder; empty when the folder is unavailable.
  static std::string PathTo(const std::string& name);
  /// The folder the default rules give, without creating it.
  static std::string DefaultDir();

 private:
  static inline std::string override_;
};

}  // namespace cw
