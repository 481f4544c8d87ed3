// The browser sends the request with fetch; its answer comes back on the main thread, where the
// game polls done() as it does natively.
#include <emscripten/fetch.h>

#include <cstring>
#include <vector>

#include "platform/services/JsonRequest.h"

namespace cw {

// Sends one request through the Fetch API and turns its end into the fields the game polls. Send
// checks and stores the arguments, Run starts the fetch and keeps it in pending_, and Done serves
// as the callback for success and failure alike. An HTTP error such as 404 therefore still
// delivers its status and body. Whichever of Done and the destructor comes first closes the fetch.
struct JsonRequestFetch {
  static void Done(emscripten_fetch_t* f) {
    auto* r = static_cast<JsonRequest*>(f->userData);
    // A request given up by its owner: the owner closes the fetch itself.
    if (!r) return;
    // Cleared because the fetch is closed below; otherwise the destructor would close it again.
    r->pending_ = nullptr;
    if (f->status == 0) {
      r->error_ = "the server could not be reached";
    } else if (size_t(f->numBytes) > JsonRequest::kMaxAnswer) {
      r->error_ = "the answer is longer than " + std::to_string(JsonRequest::kMaxAnswer) + " bytes";
    } else {
      r->status_ = f->status;
      r->body_.assign(f->data, size_t(f->numBytes));
    }
    r->done_ = true;
    emscripten_fetch_close(f);
  }
};

JsonRequest::~JsonRequest() {
  if (auto* f = static_cast<emscripten_fetch_t*>(pending_)) {
    // Detached before the close, so a callback from then on returns early instead of writing to a
    // destroyed object.
    f->userData = nullptr;
    emscripten_fetch_close(f);
  }
}

void JsonRequest::Send(const std::string& method, const std::string& url, const std::string& body,
                       const std::string& contentType, const std::string& token) {
  if (done_) return;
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
  Run();
}

void JsonRequest::Run() {
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // One byte short of the field, so the zero left by the init call still ends the string.
  std::strncpy(attr.requestMethod, method_.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = unsigned(requestTimeout * 1000);
  attr.userData = this;
  attr.onsuccess = JsonRequestFetch::Done;
  attr.onerror = JsonRequestFetch::Done;
  const std::string auth = "Bearer " + token_;
  std::vector<const char*> headers{"Accept", "application/json"};
  if (method_ != "GET") headers.insert(headers.end(), {"Content-Type", contentType_.c_str()});
  if (!token_.empty()) headers.insert(headers.end(), {"Authorization", auth.c_str()});
  // The list is name, value, name, value, and the null marks its end.
  headers.push_back(nullptr);
  attr.requestHeaders = headers.data();
  if (method_ != "GET") {
    // Points into the member payload_, which stays in place while the request lives.
    attr.requestData = payload_.data();
    attr.requestDataSize = payload_.size();
  }
  pending_ = emscripten_fetch(&attr, url_.c_str());
}

}  // namespace cw
