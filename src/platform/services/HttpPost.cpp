/*
 * Builds a multipart form from the added parts and posts it with libcurl on a worker thread. Send
 * checks the address and starts Run, which turns parts_ into a form, performs the transfer and
 * sorts its outcome into ok_, status_ and error_. The worker writes these plain fields and body_
 * without a lock, so they are for reading once done_ is true, and parts are added before Send.
 */
#include "platform/services/HttpPost.h"
#include "platform/services/Curl.h"

#include <curl/curl.h>

#include <cstring>
#include <mutex>

namespace cw {

namespace {

// Streams a file part straight from its buffer (libcurl would copy it otherwise).
struct Source {
  // Shared ownership keeps the buffer alive until libcurl frees the part, even if the caller lets
  // go of it.
  std::shared_ptr<const std::vector<uint8_t>> bytes;
  size_t offset = 0;
};
size_t ReadPart(char* out, size_t size, size_t n, void* arg) {
  auto* s = static_cast<Source*>(arg);
  // For 20000 bytes and room for 16384, the calls return 16384, then 3616, then 0, which marks the
  // end.
  const size_t left = s->bytes->size() - s->offset;
  const size_t k = std::min(left, size * n);
  std::memcpy(out, s->bytes->data() + s->offset, k);
  s->offset += k;
  return k;
}
int SeekPart(void* arg, curl_off_t offset, int origin) {
  auto* s = static_cast<Source*>(arg);
  // libcurl seeks when it must send the body again. An offset equal to the size is accepted and
  // leaves nothing to read.
  if (origin != SEEK_SET || offset < 0 || size_t(offset) > s->bytes->size()) return CURL_SEEKFUNC_FAIL;
  s->offset = size_t(offset);
  return CURL_SEEKFUNC_OK;
}
void FreePart(void* arg) { delete static_cast<Source*>(arg); }

}  // namespace

HttpPost::~HttpPost() {
  // The flag goes up before the join, so the wait lasts only until the transfer notices it. The
  // join is needed because Run uses this object's members.
  cancel_ = true;
  if (thread_.joinable()) thread_.join();
}

void HttpPost::AddText(const std::string& name, const std::string& value) {
  parts_.push_back({name, value, nullptr, "", ""});
}

void HttpPost::AddFile(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                       const std::string& fileName, const std::string& contentType) {
  parts_.push_back({name, "", std::move(bytes), fileName, contentType});
}

void HttpPost::Send(const std::string& url) {
  // A finished thread stays joinable until it is joined, so a second Send does nothing even after
  // done().
  if (thread_.joinable()) return;
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    error_ = "not an http address: " + url;
    done_ = true;
    return;
  }
  curl::Init();
  thread_ = std::thread([this, url] { Run(url); });
}

void HttpPost::Run(std::string url) {
  CURL* curl = curl_easy_init();
  if (!curl) {
    error_ = "no HTTP client";
    done_ = true;
    return;
  }
  curl_mime* mime = curl_mime_init(curl);
  for (const Part& p : parts_) {
    curl_mimepart* part = curl_mime_addpart(mime);
    curl_mime_name(part, p.name.c_str());
    if (p.bytes) {
      auto* src = new Source{p.bytes, 0};
      curl_mime_data_cb(part, curl_off_t(p.bytes->size()), ReadPart, SeekPart, FreePart, src);
      curl_mime_filename(part, p.fileName.c_str());
      if (!p.contentType.empty()) curl_mime_type(part, p.contentType.c_str());
    } else {
      // libcurl copies the text here, unlike the file bytes, which ReadPart supplies during the
      // transfer.
      curl_mime_data(part, p.text.data(), p.text.size());
    }
  }
  char errbuf[CURL_ERROR_SIZE] = {};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
  curl::Answer answer{&body_, kMaxAnswer};
  curl::SetCommon(curl, &answer, &cancel_, errbuf, connectTimeout, requestTimeout);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, lowSpeedLimit);
  curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeedTime);
  CURLcode rc = curl_easy_perform(curl);
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
  if (rc == CURLE_ABORTED_BY_CALLBACK) {
    error_ = "cancelled";
  } else if (rc == CURLE_WRITE_ERROR) {
    error_ = "the answer is longer than " + std::to_string(kMaxAnswer) + " bytes";
  } else if (rc != CURLE_OK) {
    error_ = errbuf[0] ? errbuf : curl_easy_strerror(rc);
  } else if (status_ < 200 || status_ > 299) {
    // A redirect is not followed: the chunk did not reach the receiver.
    error_ = "the server answered " + std::to_string(status_);
  } else {
    ok_ = true;
  }
  curl_mime_free(mime);
  curl_easy_cleanup(curl);
  // Set last: a caller that sees true also sees every result written before it.
  done_ = true;
}

}  // namespace cw
