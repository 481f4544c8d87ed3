#pragma once
// Where a picture or state file the player named may be written: a regular file (new or old),
// reached through any symlinks, never a folder or a device.
#include <string>

namespace cw {

class OutputFile {
 public:
  /// The path to write to (`path` with its symlinks followed), or empty with the reason in `why`
  /// when `path` names a folder, a device or anything else that is not a regular file.
  static std::string Resolve(const std::string& path, std::string* why);
  /// An input file the player named (a script): true when it is a regular file; else the reason.
  static bool IsReadableFile(const std::string& path, std::string* why);
};

}  // namespace cw
