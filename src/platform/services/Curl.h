#pragma once
// What every request of ours sets on libcurl: http(s) only, no signals, an answer kept up to a
// cap, a cancel flag looked at while it runs, timeouts.
#include <curl/curl.h>

#include <atomic>
#include <string>

namespace cw::curl {

/// libcurl's global setup, once per process.
void Init();

/// The answer goes to `body`; past `max` bytes the transfer ends (libcurl reports a write error).
struct Answer {
  std::string* body;
  size_t max;
};

/// `answer`, `cancel` and `errbuf` (CURL_ERROR_SIZE) must outlive the transfer.
void SetCommon(CURL* c, Answer* answer, std::atomic<bool>* cancel, char* errbuf, long connectTimeout,
               long requestTimeout);

}  // namespace cw::curl
