#pragma once
// One line of text in a ".gdt" file of the data folder.
#include <string>

namespace cw {

class FileHelper {
 public:
  /// Writes `fileData` and a line break to DataDir/fileName.gdt, replacing the file whole (a
  /// temporary file renamed over it); errors are logged and swallowed.
  static void SaveFile(const std::string& fileName, const std::string& fileData);
  /// The first line of DataDir/fileName.gdt; "" when the file is missing or unreadable.
  static std::string LoadFile(const std::string& fileName);
};

}  // namespace cw
