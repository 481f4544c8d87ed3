// The browser posts the form with fetch (see web/pre.js); its answer comes back on the main
// thread, where the game polls done() as it does natively.
#include <emscripten.h>

#include <map>
#include <random>

#include "platform/services/HttpPost.h"

namespace {

// Builds a multipart form in memory and hands it to the page's fetch, then waits for the page to
// call back. Run numbers each post and enters it in the posts map before the page gets it;
// cogwork_post_done passes the answer to HttpPostFetch::Done, which looks the number up and fills
// in the object. The destructor takes the entry out, so an answer arriving later finds nothing to
// write to. The body is sliced out of the wasm heap here, so the caller's buffer need only last
// for the call.
EM_JS(void, cw_post, (int id, const char* url, const uint8_t* body, size_t size, const char* type), {
  Module.cogworkPost(id, UTF8ToString(url), HEAPU8.slice(body, body + size), UTF8ToString(type));
});
EM_JS(void, cw_post_cancel, (int id), { Module.cogworkPostCancel(id); });

// Requests on their way, by the id the page knows them by.
std::map<int, cw::HttpPost*> posts;
// Counted up before use, so the first id is 1 and a late answer cannot be taken for a newer
// post's.
int lastId = 0;

}  // namespace

namespace cw {

struct HttpPostFetch {
  static void Done(int id, int status, const char* body, const char* error) {
    auto it = posts.find(id);
    if (it == posts.end()) return;
    HttpPost* p = it->second;
    // The entry goes first: from here the destructor has nothing to cancel.
    posts.erase(it);
    p->status_ = status;
    p->body_ = body ? body : "";
    // Status 0 stands for no answer at all. For any other status outside 200 to 299 the body is
    // kept beside the error.
    if (status == 0) {
      p->error_ = error && *error ? std::string("the server could not be reached: ") + error : "the server could not be reached";
    } else if (status < 200 || status > 299) {
      p->error_ = "the server answered " + std::to_string(status);
    } else {
      p->ok_ = true;
    }
    p->done_ = true;
  }
};

HttpPost::~HttpPost() {
  for (auto it = posts.begin(); it != posts.end(); ++it)
    if (it->second == this) {
      cw_post_cancel(it->first);
      posts.erase(it);
      break;
    }
}

void HttpPost::AddText(const std::string& name, const std::string& value) { parts_.push_back({name, value, {}, {}, {}}); }

void HttpPost::AddFile(const std::string& name, std::shared_ptr<const std::vector<uint8_t>> bytes,
                       const std::string& fileName, const std::string& contentType) {
  // Only the pointer is stored; the file's bytes are copied into the body in Run.
  parts_.push_back({name, {}, std::move(bytes), fileName, contentType});
}

void HttpPost::Send(const std::string& url) { Run(url); }

void HttpPost::Run(std::string url) {
  // A refused address is finished at once, without an id or a page call: done_ is set and ok_ is
  // left alone.
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    error_ = "not an http address: " + url;
    done_ = true;
    return;
  }
  // The multipart body, as a browser's form would make it.
  static std::mt19937_64 random{std::random_device{}()};
  const std::string boundary = "cogwork" + std::to_string(random()) + std::to_string(random());
  std::vector<uint8_t> body;
  auto put = [&](const std::string& s) { body.insert(body.end(), s.begin(), s.end()); };
  auto quoted = [](std::string s) {
    for (size_t i = 0; (i = s.find_first_of("\"\r\n", i)) != std::string::npos;) s.replace(i, 1, "%22"), i += 3;
    return s;
  };
  for (const Part& p : parts_) {
    put("--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + quoted(p.name) + "\"");
    if (!p.fileName.empty()) {
      put("; filename=\"" + quoted(p.fileName) + "\"\r\nContent-Type: " +
          (p.contentType.empty() ? std::string("application/octet-stream") : p.contentType));
    }
    put("\r\n\r\n");
    // The file name tells the two kinds of part apart; a named file with null bytes goes out as an
    // empty file.
    if (p.fileName.empty())
      put(p.text);
    else if (p.bytes)
      body.insert(body.end(), p.bytes->begin(), p.bytes->end());
    put("\r\n");
  }
  put("--" + boundary + "--\r\n");
  const int id = ++lastId;
  posts[id] = this;
  const std::string type = "multipart/form-data; boundary=" + boundary;
  cw_post(id, url.c_str(), body.data(), body.size(), type.c_str());
}

}  // namespace cw

extern "C" EMSCRIPTEN_KEEPALIVE void cogwork_post_done(int id, int status, const char* body, const char* error) {
  cw::HttpPostFetch::Done(id, status, body, error);
}
