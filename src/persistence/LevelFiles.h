#pragma once
// The player's level files: ".lvl" files in the "MyLevels" folder of the data folder. Names typed
// by the player are checked so that a file never lands outside that folder, files are written
// whole or not at all, and reading refuses what cannot be a level file.
#include <cstdint>
#include <string>
#include <vector>

namespace cw {

class LevelFiles {
 public:
  static inline const std::string kExtension = ".lvl";
  /// Longest name the player may type (bytes, without the extension).
  static constexpr size_t kMaxNameLength = 64;
  /// Largest file read: far above any level, far below what would stall the game.
  static constexpr std::uintmax_t kMaxFileSize = 4u << 20;

  struct Entry {
    /// The name without the extension.
    std::string name;
    std::string path;
    /// Seconds since the epoch of the last write.
    std::int64_t modified = 0;
  };

  /// The data folder followed by "/MyLevels"; the folder is made if it does not exist.
  static std::string MyLevelsPath();
  /// Empty when `name` may be a file name in the folder; otherwise what is wrong with it, for
  /// the player (empty, too long, a path separator, "..", a leading dot, control characters).
  static std::string CheckName(const std::string& name);
  /// The folder's level files, newest first (regular files only).
  static std::vector<Entry> List();
  /// The name a typed one stands for: without a typed ".lvl" and without trailing dots or spaces.
  static std::string TrimName(const std::string& typed);
  /// The path of `name` in the folder (the name must have passed CheckName).
  static std::string PathOf(const std::string& name);
  /// Writes `data` to a temporary file beside `path`, then renames it over `path`, so a crash
  /// leaves the old file or the new one, never half of one. False with the reason in `error`.
  static bool WriteAtomic(const std::string& path, const std::string& data, std::string* error);
  /// Removes the temporary files a write killed half way left in the folder; how many went.
  static int RemoveLeftovers();
  /// Reads a whole file of at most kMaxFileSize bytes. False with the reason in `error`.
  static bool Read(const std::string& path, std::string* data, std::string* error);
  /// A date for the list: "2026-12-25 01:30" (local time).
  static std::string FormatDate(std::int64_t modified);
};

}  // namespace cw
