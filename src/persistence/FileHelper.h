#pragma once
// One-line text files in the data folder, by plain file name.
#include <string>

namespace cw {

class FileHelper {
 public:
  /// Writes `data` to the file `fileName` in the data folder, whole or not at all. False (and a
  /// log line) when the name is not a plain file name or the write failed.
  static bool SaveFile(const std::string& fileName, const std::string& data);
  /// The file's text; empty when it is missing or the name is not a plain file name.
  static std::string LoadFile(const std::string& fileName);
};

}  // namespace cw
