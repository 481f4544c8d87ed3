/*
 * Saves and loads small files in the data folder by name, refusing names that could lead
 * elsewhere. Saving goes through a temporary file that is renamed over the target once it is fully
 * written.
 */
#include "persistence/FileHelper.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/store/DataPaths.h"

namespace cw {

namespace {
// A plain name stays inside the data folder.
bool PlainName(const std::string& n) {
  // Separators are refused anywhere, but dots only as the whole name: "a..b" passes and ".." does
  // not. A NUL is refused because system calls would end the path there.
  return !n.empty() && n != "." && n != ".." && n.find_first_of("/\\") == std::string::npos &&
         n.find('\0') == std::string::npos;
}
}  // namespace

bool FileHelper::SaveFile(const std::string& fileName, const std::string& data) {
  const std::string dir = DataPaths::DataDir();
  if (!PlainName(fileName) || dir.empty()) {
    Log::Warn("FileHelper: cannot write '%s'", fileName.c_str());
    return false;
  }
  const std::string path = dir + "/" + fileName, tmp = path + ".tmp";
  {
    std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
    f << data;
    // Flushed before the check so that errors from buffered bytes show up in `f`; the closing
    // brace then closes the file before the rename.
    f.flush();
    if (!f) {
      Log::Warn("FileHelper: cannot write %s", tmp.c_str());
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Warn("FileHelper: cannot replace %s: %s", path.c_str(), ec.message().c_str());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  return true;
}

std::string FileHelper::LoadFile(const std::string& fileName) {
  const std::string dir = DataPaths::DataDir();
  if (!PlainName(fileName) || dir.empty()) return {};
  std::ifstream f(dir + "/" + fileName, std::ios::binary);
  if (!f) return {};
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace cw
