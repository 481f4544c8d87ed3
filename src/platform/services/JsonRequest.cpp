#include "platform/services/JsonRequest.h"

#include <curl/curl.h>

#include <mutex>

namespace cw {

namespace {

size_t Keep(char* data, size_t size, size_t n, void* arg) {
  auto* body = static_cast<std::string*>(arg);
  if (body->size() + size * n > JsonRequest::kMaxAnswer) return 0;
  body->append(data, size * n);
  return size * n;
}

int Progress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<std::atomic<bool>*>(p)->load() ? 1 : 0;
}

}  // namespace

JsonRequest::~JsonRequest() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void JsonRequest::Send(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& contentType, const std::string& token) {
  if (thread_.joinable() || done_) return;
  if ((url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) ||
      (method != "GET" && method != "POST" && method != "PUT")) {
    error_ = "not an http address: " + url;
    done_ = true;
    return;
  }
  method_ = method;
  url_ = url;
  payload_ = body;
  contentType_ = contentType;
  token_ = token;
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  thread_ = std::thread([this] { Run(); });
}

void JsonRequest::Run() {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error_ = "no HTTP client";
    done_ = true;
    return;
  }
  curl_slist* headers = nullptr;
  const std::string type = "Content-Type: " + contentType_;
  const std::string auth = "Authorization: Bearer " + token_;
  headers = curl_slist_append(headers, "Accept: application/json");
  if (method_ != "GET") headers = curl_slist_append(headers, type.c_str());
  if (!token_.empty()) headers = curl_slist_append(headers, auth.c_str());
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
  if (method_ == "POST" || method_ == "PUT") {
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload_.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload_.size()));
    if (method_ == "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
  }
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, requestTimeout);
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Keep);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body_);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errbuf);
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
  curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &cancel_);
  const CURLcode rc = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  if (rc == CURLE_ABORTED_BY_CALLBACK) {
    error_ = "cancelled";
  } else if (rc == CURLE_WRITE_ERROR) {
    error_ = "the answer is longer than " + std::to_string(kMaxAnswer) + " bytes";
  } else if (rc != CURLE_OK) {
    error_ = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else {
    status_ = status;
  }
  if (!error_.empty()) body_.clear();
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  done_ = true;
}

}  // namespace cw
