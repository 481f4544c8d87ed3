/*
 * Works out where written files go and creates the folder on demand. Nothing is cached: each
 * DataDir call starts again from the override or the environment, so a change to either takes
 * effect at the next call.
 */
#include "platform/store/DataPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/log/Log.h"

namespace cw {

namespace fs = std::filesystem;

void DataPaths::SetDataDir(const std::string& dir) { override_ = dir; }

std::string DataPaths::DefaultDir() {
  // A relative XDG_DATA_HOME is invalid by the XDG rules and is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return (fs::path(xdg) / "cogwork").string();
  const char* home = std::getenv("HOME");
  std::string h = (home && home[0]) ? home : "";
  if (h.empty()) {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) h = pw->pw_dir;
  }
  // With neither HOME nor a passwd entry the folder lands under the working directory: /tmp/x
  // gives /tmp/x/cogwork-data.
  if (h.empty()) {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ((ec ? fs::path(".") : cwd) / "cogwork-data").string();
  }
  return (fs::path(h) / ".local" / "share" / "cogwork").string();
}

std::string DataPaths::DataDir() {
  std::string dir = override_.empty() ? DefaultDir() : override_;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir, ec)) {
    Log::Error("data folder %s: cannot create (%s)", dir.c_str(),
               ec ? ec.message().c_str() : "not a folder");
    return {};
  }
  return dir;
}

std::string DataPaths::PathTo(const std::string& name) {
  std::string dir = DataDir();
  // Joining the name onto an empty folder would give a relative path, so the failure is passed on
  // as empty.
  if (dir.empty()) return {};
  return (fs::path(dir) / name).string();
}

}  // namespace cw
