#include "persistence/FileHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

std::string FileHelper::PathOf(const std::string& fileName) {
  const std::string dir = DataPaths::DataDir();
  if (!PlainName(fileName) || dir.empty()) return {};
  return dir + "/" + fileName + kExtension;
}

bool FileHelper::SaveFile(const std::string& fileName, const std::string& data) {
  const std::string path = PathOf(fileName);
  // One line: a line break inside would cut what LoadFile gives back.
  if (path.empty() || data.find_first_of("\r\n") != std::string::npos) {
    Log::Warn("FileHelper: cannot write '%s'", fileName.c_str());
    return false;
  }
  const std::string tmp = path + ".tmp", text = data + "\n";
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  size_t done = 0;
  while (fd >= 0 && done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += size_t(n);
  }
  // On the disk before the rename puts it in place, so a crash leaves the old file or the new.
  const bool ok = fd >= 0 && done == text.size() && ::fsync(fd) == 0;
  if (fd >= 0) ::close(fd);
  std::error_code ec;
  if (!ok) {
    Log::Warn("FileHelper: cannot write %s", tmp.c_str());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  std::filesystem::rename(tmp, path, ec);
  if (ec) {
    Log::Warn("FileHelper: cannot replace %s: %s", path.c_str(), ec.message().c_str());
    std::filesystem::remove(tmp, ec);
    return false;
  }
  if (const int dir = ::open(DataPaths::DataDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

std::string FileHelper::LoadFile(const std::string& fileName) {
  const std::string path = PathOf(fileName);
  if (path.empty()) return {};
  // A regular file only, read up to its first line and a bounded size.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat st {};
  std::string text;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      text.append(buf, size_t(n));
      if (text.find('\n') != std::string::npos) break;
      if (text.size() > kMaxBytes) {
        Log::Warn("FileHelper: %s is larger than %zu bytes; not read", path.c_str(), kMaxBytes);
        text.clear();
        break;
      }
    }
  }
  ::close(fd);
  const size_t eol = text.find_first_of("\r\n");
  if (eol != std::string::npos) text.resize(eol);
  return text;
}

void FileHelper::CleanLeftovers() {
  const std::string dir = DataPaths::DataDir();
  if (dir.empty()) return;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // What an interrupted save left: never the file itself, which is replaced whole.
    // (Earlier versions wrote "<name>.tmp" for a file without extension.)
    const std::string ext = std::string(kExtension) + ".tmp";
    const bool ours = name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0;
    const bool older = name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0 &&
                       name.find('.') == name.size() - 4;
    if ((ours || older) && it->is_regular_file(ec)) {
      std::error_code rm;
      std::filesystem::remove(it->path(), rm);
      Log::Info("FileHelper: removed %s left by an interrupted save", name.c_str());
    }
  }
}

}  // namespace cw
