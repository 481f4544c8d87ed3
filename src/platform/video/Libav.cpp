/*
 * Turns libav error codes into text and passes its error messages on to the game's log, one
 * trimmed line at a time.
 */
#include "platform/video/Libav.h"

extern "C" {
#include <libavutil/error.h>
#include <libavutil/log.h>
}

#include <cstdio>
#include <mutex>

#include "platform/log/Log.h"

namespace cw {

std::string AvErrorText(int averr) {
  char buf[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(averr, buf, sizeof buf);
  return buf;
}

namespace {

void ToLog(void* avcl, int level, const char* fmt, va_list ap) {
  // Larger levels are less severe. A custom callback has to filter by itself, since libav applies
  // the set level only in its default one.
  if (level > AV_LOG_ERROR) return;
  char line[1024];
  int prefix = 1;
  av_log_format_line2(avcl, level, fmt, ap, line, sizeof line, &prefix);
  std::string text = line;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (!text.empty()) Log::Warn("libav: %s", text.c_str());
}

}  // namespace

void RouteLibavLog() {
  static std::once_flag once;
  std::call_once(once, [] {
    av_log_set_level(AV_LOG_ERROR);
    av_log_set_callback(ToLog);
  });
}

}  // namespace cw
