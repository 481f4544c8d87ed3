#pragma once
// One request to a JSON service (GET, POST, PUT) sent off the main thread; the caller polls
// done() once per frame. Bounded like HttpPost: connect timeout, low-speed timeout, a deadline,
// an answer cap, and it can be cancelled. The browser build sends it with fetch.
#include <atomic>
#include <string>
#include <thread>

namespace cw {

class JsonRequest {
 public:
  static inline long connectTimeout = 5;
  static inline long requestTimeout = 30;
  /// Longest answer taken (a page of shared levels or a level file fits).
  static constexpr size_t kMaxAnswer = 2u << 20;

  JsonRequest() = default;
  ~JsonRequest();
  JsonRequest(const JsonRequest&) = delete;
  JsonRequest& operator=(const JsonRequest&) = delete;

  /// `method` is GET, POST or PUT; `token`, when set, goes as "Authorization: Bearer".
  void Send(const std::string& method, const std::string& url, const std::string& body = "",
            const std::string& contentType = "application/json", const std::string& token = "");
  void Cancel() { cancel_ = true; }

  bool done() const { return done_; }
  /// After done(): the server answered (any status); false when it could not be reached.
  bool answered() const { return status_ > 0; }
  long status() const { return status_; }
  bool ok() const { return status_ >= 200 && status_ <= 299; }
  /// After done(): one line on what went wrong in reaching the server; empty when it answered.
  const std::string& error() const { return error_; }
  const std::string& body() const { return body_; }

 private:
  void Run();
  std::string method_, url_, payload_, contentType_, token_;
  std::thread thread_;
  std::atomic<bool> done_{false}, cancel_{false};
  long status_ = 0;
  std::string error_;
  std::string body_;
  void* pending_ = nullptr;  ///< the browser's fetch in flight
  // The browser's fetch answers on the main thread; it finds its request again through this.
  friend struct JsonRequestFetch;
};

}  // namespace cw
