/*
 * Sends one GET, POST or PUT through libcurl on a worker thread. Send copies its arguments into
 * members and starts Run, which builds the headers, performs the request and leaves either a
 * status with a body or an error. done_ is set last, so the results are complete once it reads
 * true.
 */
#include "platform/services/JsonRequest.h"
#include "platform/services/Curl.h"

#include <curl/curl.h>

#include <mutex>

namespace cw {

namespace {

}  // namespace

JsonRequest::~JsonRequest() {
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void JsonRequest::Send(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& contentType, const std::string& token) {
  // done_ covers a refused request, which starts no thread; either way an object takes one
  // request.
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
  curl::Init();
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
    // libcurl keeps this pointer without copying, so payload_ must stay unchanged until the
    // transfer ends.
    curl_easy_setopt(curl, CURLOPT_POSTFIELDS, payload_.data());
    curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload_.size()));
    // POSTFIELDS makes the request a POST; this replaces only the method word and keeps the body.
    if (method_ == "PUT") curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, "PUT");
  }
  curl::Answer answer{&body_, kMaxAnswer};
  curl::SetCommon(curl, &answer, &cancel_, errbuf, connectTimeout, requestTimeout);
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
    // A 404 lands here too, with error_ empty. On a failed transfer status_ stays 0, so answered()
    // is false.
    status_ = status;
  }
  // Drops a partly received body, so a failure never leaves half an answer.
  if (!error_.empty()) body_.clear();
  curl_slist_free_all(headers);
  curl_easy_cleanup(curl);
  done_ = true;
}

}  // namespace cw
