/*
 * Turns paths into file URLs and hands web or file URLs to the system, or to `opener` when one is
 * set.
 */
#include "platform/services/SystemShell.h"

#include <SDL.h>

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/render/Display.h"

namespace cw {

std::string SystemShell::FileUrl(const std::string& path) {
  std::string out = "file://";
  for (unsigned char c : path) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      out += char(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

bool SystemShell::OpenUrl(const std::string& url) {
  lastUrl = url;
  const bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  const bool file = url.rfind("file://", 0) == 0;
  // The scheme test is case-sensitive. It comes before `opener`, which therefore gets accepted
  // URLs only.
  if ((!web && !file) || url.find_first_of("\r\n") != std::string::npos) {
    Log::Warn("SystemShell: refusing to open '%s'", url.c_str());
    return false;
  }
  if (opener) return opener(url);
  if (Display::headless()) {
    Log::Info("SystemShell: headless, not opening %s", url.c_str());
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warn("SystemShell: cannot open %s: %s", url.c_str(), SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace cw
