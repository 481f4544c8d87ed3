/*
 * Checks paths a player names before they are opened. Resolve follows symlinks to the place a
 * write would land and refuses what is there unless it is a regular file or missing;
 * IsReadableFile demands an existing regular file. Both only query the file system, and `why` may
 * be null.
 */
#include "platform/store/OutputFile.h"

#include <filesystem>

namespace cw {

namespace fs = std::filesystem;

namespace {
std::string WhatItIs(const fs::file_status& st) {
  switch (st.type()) {
    case fs::file_type::directory: return "is a folder";
    case fs::file_type::character:
    case fs::file_type::block: return "is a device";
    case fs::file_type::fifo: return "is a pipe";
    case fs::file_type::socket: return "is a socket";
    default: return "is not a regular file";
  }
}
}  // namespace

std::string OutputFile::Resolve(const std::string& path, std::string* why) {
  std::error_code ec;
  fs::path p = path;
  if (p.empty() || path.back() == '/') {
    if (why) *why = "is a folder";
    return {};
  }
  // Follow a chain of links by hand so a dangling one still names where the file goes.
  for (int hops = 0; fs::is_symlink(fs::symlink_status(p, ec)); ++hops) {
    // Ends a cycle such as a -> b -> a: 16 links are followed, a 17th is refused.
    if (hops >= 16) {
      if (why) *why = "has too many levels of symbolic links";
      return {};
    }
    fs::path target = fs::read_symlink(p, ec);
    if (ec) {
      if (why) *why = "cannot be read as a link: " + ec.message();
      return {};
    }
    // A relative target counts from the link's own folder: /s/a -> ../b/c becomes /s/../b/c.
    p = target.is_absolute() ? target : p.parent_path() / target;
  }
  const fs::file_status st = fs::status(p, ec);
  // A missing file passes, since it can be created.
  if (st.type() != fs::file_type::not_found && st.type() != fs::file_type::none && !fs::is_regular_file(st)) {
    if (why) *why = WhatItIs(st);
    return {};
  }
  return p.string();
}

bool OutputFile::IsReadableFile(const std::string& path, std::string* why) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  if (st.type() == fs::file_type::not_found || st.type() == fs::file_type::none) {
    if (why) *why = "does not exist";
    return false;
  }
  if (!fs::is_regular_file(st)) {
    if (why) *why = WhatItIs(st);
    return false;
  }
  return true;
}

}  // namespace cw
