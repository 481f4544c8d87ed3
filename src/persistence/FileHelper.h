#pragma once
// One-line text files ("<name>.gdt") in the data folder, by plain file name.
#include <cstddef>
#include <string>

namespace cw {

class FileHelper {
 public:
  static constexpr const char* kExtension = ".gdt";
  /// The longest file LoadFile reads.
  static constexpr size_t kMaxBytes = 32u << 20;

  /// Writes `data` and a line break to "<fileName>.gdt" in the data folder, whole or not at all.
  /// False (and a log line) when the name is not a plain file name, the data is not one line or
  /// the write failed.
  static bool SaveFile(const std::string& fileName, const std::string& data);
  /// The first line of "<fileName>.gdt"; empty when it is missing, not a regular file, too large
  /// or the name is not a plain file name.
  static std::string LoadFile(const std::string& fileName);
  /// "<fileName>.gdt" in the data folder; empty for a name that is not plain.
  static std::string PathOf(const std::string& fileName);
  /// Removes the temporary files of saves a crash or a full disk cut short (start of the game).
  static void CleanLeftovers();
};

}  // namespace cw
