/*
 * Finds, names, writes, reads and tidies the player's level files. A typed name passes through
 * TrimName and CheckName before PathOf, which joins whatever it is given without checking.
 * WriteAtomic and RemoveLeftovers depend on the same ".tmp" ending: one creates such files, the
 * other clears those that never got renamed. No state is kept between calls, so the folder itself
 * is the only record.
 */
#include "persistence/LevelFiles.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "platform/log/Log.h"
#include "platform/store/DataPaths.h"

namespace cw {

namespace fs = std::filesystem;

namespace {

// The file's own seconds: converting the file clock through two now()s lands a hair early, and a
// file written on the minute was listed a minute before.
bool ModifiedSeconds(const fs::path& p, std::int64_t* out) {
  struct stat st;
  if (::stat(p.c_str(), &st) != 0) return false;
  *out = std::int64_t(st.st_mtime);
  return true;
}

}  // namespace

std::string LevelFiles::MyLevelsPath() {
  const std::string dir = DataPaths::DataDir() + "/MyLevels";
  // The error_code overload keeps a failure from throwing; the path is returned even then, and the
  // later open or listing fails by itself.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Log::Warn("LevelFiles: cannot make %s: %s", dir.c_str(), ec.message().c_str());
  return dir;
}

std::string LevelFiles::CheckName(const std::string& name) {
  if (name.empty()) return "Type a name for the level.";
  if (name.size() > kMaxNameLength) return "That name is too long (at most " + std::to_string(kMaxNameLength) + " letters).";
  if (name.find_first_of("/\\") != std::string::npos) return "A name cannot hold / or \\.";
  if (name.find("..") != std::string::npos) return "A name cannot hold \"..\".";
  if (name.front() == '.') return "A name cannot start with a dot.";
  // The unsigned type matters: bytes from 0x80 up, as in UTF-8 letters, would be negative in a
  // signed char and be refused as below 0x20.
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return "A name cannot hold control characters.";
  return {};
}

std::string LevelFiles::TrimName(const std::string& typed) {
  std::string name = typed;
  // The extension is the browser's to add: "name.lvl" and "name." both mean "name".
  const std::string ext = kExtension;
  // The extension goes first, so the dots it hid are trimmed too: "name..lvl" becomes "name." and
  // then "name". A bare ".lvl" is not longer than the extension and stays, for CheckName to refuse
  // by its leading dot.
  if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
    name.resize(name.size() - ext.size());
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  return name;
}

std::string LevelFiles::PathOf(const std::string& name) { return MyLevelsPath() + "/" + name + kExtension; }

std::vector<LevelFiles::Entry> LevelFiles::List() {
  std::vector<Entry> out;
  std::error_code ec;
  const std::string dir = MyLevelsPath();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    // Links are not followed: the list shows what lies in the folder itself.
    if (!it->is_regular_file(e2) || it->is_symlink(e2)) continue;
    const fs::path& p = it->path();
    // Only the last extension counts: "a.lvl.tmp" has ".tmp", so an unfinished save is not listed.
    if (p.extension() != kExtension) continue;
    Entry entry;
    entry.name = p.stem().string();
    entry.path = p.string();
    // If the time cannot be read, modified stays 0 and the entry sorts to the end.
    ModifiedSeconds(p, &entry.modified);
    out.push_back(std::move(entry));
  }
  // Names break ties between files written in the same second, so the order does not depend on how
  // the folder is walked.
  std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  return out;
}

bool LevelFiles::WriteAtomic(const std::string& path, const std::string& data, std::string* error) {
  // The temporary file sits in the same folder because a rename cannot cross file systems.
  const std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = "cannot write " + path;
    return false;
  }
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  // Each call stands before "&& ok" so that it runs even after an earlier failure; otherwise the
  // file could stay open. The data must leave the stdio buffer before fsync can put it on disk,
  // and both must precede the rename.
  ok = std::fflush(f) == 0 && ok;
  ok = ::fsync(fileno(f)) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) fs::rename(tmp, path, ec);
  if (!ok || ec) {
    fs::remove(tmp, ec);
    if (error) *error = "cannot write " + path;
    return false;
  }
  return true;
}

int LevelFiles::RemoveLeftovers() {
  const std::string dataDir = DataPaths::DataDir();
  // An empty data folder would turn the path below into "/MyLevels" at the root of the disk.
  if (dataDir.empty()) return 0;
  const std::string suffix = kExtension + ".tmp";
  int removed = 0;
  std::error_code ec;
  for (fs::directory_iterator it(dataDir + "/MyLevels", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    const std::string name = it->path().filename().string();
    // A name must be longer than ".lvl.tmp", 8 characters, and end in it, so other temporary files
    // are kept.
    if (it->is_symlink(e2) || !it->is_regular_file(e2) || name.size() <= suffix.size() ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    if (fs::remove(it->path(), e2)) ++removed;
  }
  if (removed > 0) Log::Info("LevelFiles: removed %d unfinished level file(s) a stopped save left", removed);
  return removed;
}

bool LevelFiles::Read(const std::string& path, std::string* data, std::string* error) {
  std::error_code ec;
  const auto size = fs::file_size(path, ec);
  if (ec) {
    if (error) *error = "it cannot be opened";
    return false;
  }
  // The size is checked before the buffer is allocated; a file of exactly 4194304 bytes still
  // passes.
  if (size > kMaxFileSize) {
    if (error) *error = "it is too large to be a level";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "it cannot be opened";
    return false;
  }
  std::string text(size, '\0');
  in.read(text.data(), std::streamsize(size));
  // A file that shrank after it was measured gives fewer bytes and is refused; the caller's data
  // is untouched on every failure.
  if (std::uintmax_t(in.gcount()) != size) {
    if (error) *error = "it cannot be read";
    return false;
  }
  *data = std::move(text);
  return true;
}

std::string LevelFiles::FormatDate(std::int64_t modified) {
  const std::time_t t = std::time_t(modified);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M", &tm);
  return buf;
}

}  // namespace cw
