/*
 * Gives a libcurl handle the limits and callbacks shared by its callers. During a transfer, one
 * callback gathers the answer and the other reads the cancel flag.
 */
#include "platform/services/Curl.h"

#include <mutex>

namespace cw::curl {

namespace {

size_t Keep(char* data, size_t size, size_t n, void* arg) {
  auto* a = static_cast<Answer*>(arg);
  // A return of 0 for a non-empty chunk makes libcurl stop with CURLE_WRITE_ERROR. With max 100
  // and 90 bytes held, 10 more fit, while 11 are refused whole.
  if (a->body->size() + size * n > a->max) return 0;
  a->body->append(data, size * n);
  return size * n;
}

int Progress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(p)->load() ? 1 : 0;
}

}  // namespace

void Init() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetCommon(CURL* c, Answer* answer, std::atomic<bool>* cancel, char* errbuf, long connectTimeout,
               long requestTimeout) {
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, connectTimeout);
  curl_easy_setopt(c, CURLOPT_TIMEOUT, requestTimeout);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Keep);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, answer);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
  // libcurl calls Progress only while this is 0, so cancelling depends on it.
  curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(c, CURLOPT_XFERINFODATA, cancel);
}

}  // namespace cw::curl
