/*
 * Routes registers three handlers: an upload POST, a list page and a download. Each POST stores
 * one chunk as a numbered file in a folder keyed by the replay's name, so progress between
 * requests lives on disk, and the chunk flagged as last triggers the checks and the joining. The
 * joined video gets a JSON record beside it, which the list page reads back to build its links.
 * Uploads, the list and the counter share mutex_, because the server may run handlers on several
 * threads. Start or Run drives the server, and Stop ends either.
 */
#include "ReplayReceiver.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace cw {

namespace fs = std::filesystem;

namespace {

// Turns a name into a folder name without separators or dots: "a/b" becomes "612f62". Each byte
// takes two digits, so the cut at 200 keeps the first 100 bytes.
std::string Hex(const std::string& s) {
  static const char* d = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += d[c >> 4];
    out += d[c & 15];
  }
  return out.substr(0, 200);
}

std::string Html(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// A safe name holds letters, digits, space, '-', '_' and '.'; only the space needs escaping.
std::string UrlPath(const std::string& s) {
  std::string out;
  for (char c : s) out += c == ' ' ? std::string("%20") : std::string(1, c);
  return out;
}

// The whole text must be one number that fits: "12" passes, while "", "12x", " 12" and "+12" fail.
// A minus sign is accepted, so the range is left to the caller.
bool ToInt(const std::string& s, long long* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A field that was not sent reads as empty text, which ToInt then refuses.
std::string Field(const httplib::Request& req, const std::string& name) {
  auto it = req.files.find(name);
  return it == req.files.end() ? std::string() : it->second.content;
}

void Fail(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(why + "\n", "text/plain");
}

}  // namespace

// Replaces byte by byte, stops at 100 and trims last: "../a" becomes ".._a" and then "_a".
std::string ReplayReceiver::SafeName(const std::string& name) {
  std::string out;
  for (unsigned char c : name) {
    const bool ok = std::isalnum(c) || c == ' ' || c == '-' || c == '_' || c == '.';
    out += ok ? char(c) : '_';
    if (out.size() >= 100) break;
  }
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(out.begin());
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out.empty() ? "replay" : out;
}

ReplayReceiver::ReplayReceiver(std::string dir) : dir_(std::move(dir)), server_(std::make_unique<httplib::Server>()) {
  Routes();
}

// The thread has to be joined before the members go: destroying a joinable std::thread ends the
// program.
ReplayReceiver::~ReplayReceiver() { Stop(); }

int ReplayReceiver::replaysReceived() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

void ReplayReceiver::Routes() {
  httplib::Server& svr = *server_;
  // The extra 64 KiB leaves room for the form's other fields and boundaries around a full-sized
  // chunk.
  svr.set_payload_max_length(kMaxChunk + (64u << 10));
  svr.set_read_timeout(20, 0);
  svr.set_write_timeout(20, 0);

  svr.Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
    if (!req.is_multipart_form_data()) return Fail(res, 400, "not a multipart form");
    if (Field(req, "action") != "replay upload") return Fail(res, 400, "unknown action");
    // Two parts are named "file": the text "file" and the chunk itself, which has a file name.
    const httplib::MultipartFormData* part = nullptr;
    auto range = req.files.equal_range("file");
    for (auto it = range.first; it != range.second; ++it)
      if (!it->second.filename.empty()) part = &it->second;
    if (!part) return Fail(res, 400, "no file part");
    if (part->content.size() > kMaxChunk) return Fail(res, 413, "chunk too large");
    const std::string& partName = part->filename;
    // The last underscore splits the name, so "my_run_3" is chunk 3 of "my_run".
    const size_t us = partName.rfind('_');
    long long index = -1;
    if (us == std::string::npos || !ToInt(partName.substr(us + 1), &index) || index < 0 || index >= kMaxChunks)
      return Fail(res, 400, "bad chunk name");
    const std::string replay = partName.substr(0, us);

    // Held until the handler returns, so no other upload can change the chunks or take the output
    // name while a replay is being joined.
    std::lock_guard<std::mutex> lock(mutex_);
    std::error_code ec;
    const fs::path incoming = fs::path(dir_) / "incoming" / Hex(replay);
    fs::create_directories(incoming, ec);
    {
      // Truncating lets a chunk that is sent again replace its earlier copy.
      std::ofstream f(incoming / std::to_string(index), std::ios::binary | std::ios::trunc);
      f.write(part->content.data(), std::streamsize(part->content.size()));
      if (!f) return Fail(res, 500, "cannot store the chunk");
    }
    // Earlier chunks end here. The metadata below is read only with the last one, so the others
    // may come in any order before it.
    if (Field(req, "lastframe") != "true") {
      res.set_content("chunk " + std::to_string(index) + "\n", "text/plain");
      return;
    }

    long long number = -1, count = -1, size = -1;
    if (!ToInt(Field(req, "chunknumber"), &number) || !ToInt(Field(req, "chunkcount"), &count) ||
        !ToInt(Field(req, "filesize"), &size))
      return Fail(res, 400, "bad metadata");
    const std::string fileName = Field(req, "filename");
    if (fileName != replay) return Fail(res, 400, "the file name does not match the chunks");
    // Indexes start at 0: a last chunk named "run_3" needs chunknumber 3 and chunkcount 4.
    if (number != index || count != index + 1) return Fail(res, 400, "chunk number and count do not match");
    // 4096 chunks of 8 MiB come to 32 GiB, hence 64 bits. Only the low 32 bits are compared below:
    // 3000000000 bytes match a filesize of -1294967296.
    uint64_t total = 0;
    for (long long i = 0; i < count; ++i) {
      const fs::path c = incoming / std::to_string(i);
      if (!fs::exists(c, ec)) return Fail(res, 400, "chunk " + std::to_string(i) + " is missing");
      total += fs::file_size(c, ec);
    }
    // The game sends the size truncated to 32 bits.
    if (uint32_t(total) != uint32_t(int32_t(size))) return Fail(res, 400, "the size does not match the chunks");

    const fs::path replays = fs::path(dir_) / "replays";
    fs::create_directories(replays, ec);
    std::string base = SafeName(fileName);
    // A second "run" is stored as "run-2.mp4", a third as "run-3.mp4", so an earlier replay is not
    // overwritten.
    for (int n = 2; fs::exists(replays / (base + ".mp4"), ec); ++n) base = SafeName(fileName) + "-" + std::to_string(n);
    {
      // Written under a ".part" name and renamed when complete, so a half-written replay is not
      // offered as an ".mp4".
      std::ofstream out(replays / (base + ".mp4.part"), std::ios::binary | std::ios::trunc);
      for (long long i = 0; i < count && out; ++i) {
        std::ifstream in(incoming / std::to_string(i), std::ios::binary);
        out << in.rdbuf();
      }
      if (!out) return Fail(res, 500, "cannot write the replay");
    }
    fs::rename(replays / (base + ".mp4.part"), replays / (base + ".mp4"), ec);
    // The uploaded texts are kept raw here and escaped when the page is built. "filesize" is the
    // counted total, not the number that was sent.
    nlohmann::json meta = {{"filename", fileName},        {"description", Field(req, "description")},
                           {"tags", Field(req, "tags")},  {"filesize", total},
                           {"chunkcount", count},         {"received", std::time(nullptr)},
                           {"file", base + ".mp4"}};
    std::ofstream(replays / (base + ".json")) << meta.dump(2) << "\n";
    // The chunks go only now; after a refusal above they stay, so sending the last chunk again can
    // still complete the replay.
    fs::remove_all(incoming, ec);
    ++received_;
    res.set_content("OK\n", "text/plain");
  });

  svr.Get("/", [this](const httplib::Request&, httplib::Response& res) {
    std::vector<nlohmann::json> list;
    std::error_code ec;
    std::lock_guard<std::mutex> lock(mutex_);
    // With ec passed, a missing folder gives an empty range instead of an exception, and the page
    // says there are no replays yet.
    for (const auto& e : fs::directory_iterator(fs::path(dir_) / "replays", ec)) {
      if (e.path().extension() != ".json") continue;
      std::ifstream f(e.path());
      // With exceptions off, broken JSON yields a discarded value, which is_object turns away, so
      // one bad record does not take the page down.
      nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
      if (j.is_object()) list.push_back(j);
    }
    std::sort(list.begin(), list.end(),
              [](const auto& a, const auto& b) { return a.value("received", 0) > b.value("received", 0); });
    std::ostringstream html;
    html << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Cogwork replays</title>"
         << "<style>body{font-family:sans-serif;margin:2em}td,th{padding:4px 12px;text-align:left}</style>"
         << "</head><body><h1>Cogwork replays</h1>";
    if (list.empty()) html << "<p>No replays yet.</p>";
    else html << "<table><tr><th>Replay</th><th>Description</th><th>Tags</th><th>Size</th></tr>";
    for (const auto& j : list) {
      const std::string file = j.value("file", "");
      html << "<tr><td><a href=\"/replays/" << UrlPath(file) << "\">"
           << Html(j.value("filename", "")) << "</a></td><td>" << Html(j.value("description", "")) << "</td><td>"
           << Html(j.value("tags", "")) << "</td><td>" << j.value("filesize", 0) << "</td></tr>";
    }
    if (!list.empty()) html << "</table>";
    html << "</body></html>";
    res.set_content(html.str(), "text/html; charset=utf-8");
  });

  svr.Get(R"(/replays/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    // A name that SafeName would change gets a 404. The length test must come before substr, since
    // size() - 4 wraps around on a shorter name.
    const std::string name = req.matches[1];
    // Only names this receiver made, and only from its own folder.
    if (name != SafeName(name) || name.size() < 5 || name.substr(name.size() - 4) != ".mp4")
      return Fail(res, 404, "no such replay");
    const fs::path path = fs::path(dir_) / "replays" / name;
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(res, 404, "no such replay");
    std::ostringstream s;
    s << f.rdbuf();
    res.set_content(s.str(), "video/mp4");
  });
}

bool ReplayReceiver::Start(const std::string& host, int port) {
  if (thread_.joinable()) return false;
  // Binding on the calling thread lets a failure be returned directly and makes port() valid as
  // soon as Start returns, also for a port the system picked.
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost and the join would wait forever: start returns
  // once the server is listening.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server_->is_running();
}

// Blocks without using thread_, so Stop has nothing to join in this mode. port() returns the
// number passed in, even 0.
bool ReplayReceiver::Run(const std::string& host, int port) {
  port_ = port;
  if (!server_->bind_to_port(host, port)) return false;
  return server_->listen_after_bind();
}

// The order matters: a join before stop would wait on a loop that is still serving.
void ReplayReceiver::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
}

}  // namespace cw
