#pragma once
// One multipart form POST, sent on its own thread; the caller polls done() once per frame.
// Every request has a connect timeout, a low-speed timeout and a deadline, its answer a size
// cap, and it can be cancelled.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace cw {

class HttpPost {
 public:
  struct Part {
    std::string name;
    /// Text value, or the file's bytes when `fileName` is set.
    std::string text;
    std::shared_ptr<const std::vector<uint8_t>> bytes;
    std::string fileName;
    std::string contentType;
  };
  /// Seconds allowed to connect, and seconds below lowSpeedLimit bytes per second before giving up.
  static inline long connectTimeout = 10;
  static inline long lowSpeedLimit = 256;
  static inline long lowSpeedTime = 15;
  /// Seconds a whole request may take. libcurl judges low speed on a moving average, so a
  /// server that took the body and never answers is only caught several seconds late without it.
  static inline long requestTimeout = 60;
  /// Longest answer taken; a longer one ends the request as failed.
  static constexpr size_t kMaxAnswer = 64u << 10;

  HttpPost() = default;
  ~HttpPost();
  HttpPost(const HttpPost&) = delete;
  HttpPost& operator=(const HttpPost&) = delete;

  void AddText(const std::string& name, const std::string& value);
  /// The bytes are sent from the shared buffer as they are, without a copy.
  void AddFile(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes,
               const std::string& fileName, const std::string& contentType);
  /// Starts the request to `url` (http or https only).
  void Send(const std::string& url);
  /// Ends a running request as soon as libcurl looks (within a fraction of a second).
  void Cancel() { cancel_ = true; }

  bool done() const { return done_; }
  /// After done(): true only for an answer with a 2xx status, within the deadline and the cap.
  bool ok() const { return ok_; }
  long status() const { return status_; }
  /// One line on what went wrong; empty when ok.
  const std::string& error() const { return error_; }
  /// After done(): the answer's body (at most kMaxAnswer bytes).
  const std::string& body() const { return body_; }

 private:
  friend struct HttpPostFetch;  // the browser's fetch answers here
  void Run(std::string url);
  std::vector<Part> parts_;
  std::thread thread_;
  std::atomic<bool> done_{false}, cancel_{false};
  bool ok_ = false;
  long status_ = 0;
  std::string error_;
  std::string body_;
};

}  // namespace cw
