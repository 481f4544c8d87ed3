// The browser build sends nothing: replays are not recorded there, so nothing waits to go up.
#include "platform/services/HttpPost.h"

namespace cw {

HttpPost::~HttpPost() = default;

void HttpPost::AddText(const std::string& name, const std::string& value) { parts_.push_back({name, value, {}, {}, {}}); }

void HttpPost::AddFile(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                       const std::string& fileName, const std::string& contentType) {
  parts_.push_back({name, {}, std::move(bytes), fileName, contentType});
}

void HttpPost::Send(const std::string& url) { Run(url); }

void HttpPost::Run(std::string) {
  ok_ = false;
  error_ = "uploads are not available in the browser";
  done_ = true;
}

}  // namespace cw
