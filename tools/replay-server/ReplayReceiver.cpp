/*
 * Receives replays over HTTP as numbered chunks, joins them into one video with a JSON file beside
 * it, and serves a paged list and the downloads. An upload gets an id from "replay begin", its
 * chunks gather under `incoming`, and the chunk marked as last checks the set and moves the result
 * to `replays`, from which the list is rebuilt at construction. Requests run on several workers:
 * `mutex_` guards the upload table and its counters, `listMutex_` the list, and each upload has
 * its own mutex, while `held_` counts stored bytes atomically. A handler may take `mutex_` or
 * `listMutex_` while holding an upload's mutex, so waiting for an upload's mutex under `mutex_`
 * could deadlock. A janitor thread cuts old connections and expires abandoned uploads until `Stop`
 * joins it.
 */
#include "ReplayReceiver.h"

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <dirent.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace cw {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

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

// The whole string must be a number: "12" passes, while "12a", "+12", " 12" and values that
// overflow fail. `*out` may be changed even on failure, as "12a" leaves 12 there, so callers must
// go by the result.
bool ToInt(const std::string& s, long long* out) {
  if (s.empty()) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  return ec == std::errc() && p == s.data() + s.size();
}

// An absent field and an empty one look the same to the caller.
std::string Field(const httplib::Request& req, const std::string& name) {
  auto it = req.files.find(name);
  return it == req.files.end() ? std::string() : it->second.content;
}

void Fail(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(why + "\n", "text/plain");
}

// Two 64-bit draws, each padded to 16 hex digits, give the 32 lower-case digits that `IsId`
// expects; the buffer's 33rd byte is the terminator. The generator is shared by the workers, hence
// the lock.
std::string NewId() {
  static std::mutex m;
  static std::random_device rd;
  static std::mt19937_64 gen(rd() ^ (uint64_t(rd()) << 32) ^ uint64_t(Clock::now().time_since_epoch().count()));
  std::lock_guard<std::mutex> lock(m);
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(gen()),
                static_cast<unsigned long long>(gen()));
  return buf;
}

// An id that passes has no slash or dot, so it stays a single path component when joined to a
// folder. Upper-case digits are refused because `NewId` writes lower case.
bool IsId(const std::string& s) {
  return s.size() == 32 && std::all_of(s.begin(), s.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) && !std::isupper(static_cast<unsigned char>(c)); });
}

// Writes `bytes` to `path` whole or not at all.
bool WriteWhole(const fs::path& path, const char* data, size_t size) {
  // The part file lies in the same folder as the target, so the rename stays within one file
  // system and replaces an older file of that name in one step.
  const fs::path part = path.string() + ".part";
  {
    std::ofstream f(part, std::ios::binary | std::ios::trunc);
    f.write(data, std::streamsize(size));
    if (!f) {
      std::error_code ec;
      fs::remove(part, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(part, path, ec);
  return !ec;
}

// The local port of a socket, or -1.
int LocalPort(int fd) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return -1;
  if (a.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&a)->sin_port);
  if (a.ss_family == AF_INET6) return ntohs(reinterpret_cast<sockaddr_in6*>(&a)->sin6_port);
  return -1;
}

// httplib listens with a backlog of 5; a burst of connections would be refused by the kernel.
class Server : public httplib::Server {
 public:
  // Calling listen again on a socket that already listens changes its backlog. The socket is a
  // protected member of httplib's class, which is why this has to be a subclass.
  void Backlog(int n) { ::listen(svr_sock_, n); }
};

}  // namespace

// Makes a name fit for the quoted file name in a download header: quotes, slashes and line breaks
// turn into underscores, and so does each byte of a multi-byte letter. "../a" becomes ".._a", then
// loses its leading dots and ends as "_a". A name with nothing left becomes "replay".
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

// Accepts non-empty UTF-8 of at most `kMaxName` bytes without control characters, by decoding each
// sequence and checking its code point.
bool ReplayReceiver::IsGoodName(const std::string& s) {
  if (s.empty() || s.size() > kMaxName) return false;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c < 0x20 || c == 0x7f) return false;
      ++i;
      continue;
    }
    // The lead byte tells how many bytes follow. 0xc0 and 0xc1 could only start overlong forms and
    // 0xf5 upwards lies beyond Unicode, so they give 0, as does a stray continuation byte.
    const int more = c >= 0xc2 && c < 0xe0 ? 1 : c >= 0xe0 && c < 0xf0 ? 2 : c >= 0xf0 && c < 0xf5 ? 3 : 0;
    if (more == 0 || i + size_t(more) >= s.size()) return false;
    // The mask keeps the lead byte's payload: 0x1f, 0x0f or 0x07 for one, two or three following
    // bytes. For c3 a9 this gives 3, and the loop makes 3 << 6 | 0x29 = 0xe9.
    uint32_t cp = c & (0x3f >> more);
    for (int k = 1; k <= more; ++k) {
      const unsigned char d = static_cast<unsigned char>(s[i + size_t(k)]);
      if ((d & 0xc0) != 0x80) return false;
      cp = cp << 6 | (d & 0x3f);
    }
    // Overlong forms, surrogates and what lies beyond Unicode are not text.
    if ((more == 2 && cp < 0x800) || (more == 3 && (cp < 0x10000 || cp > 0x10ffff)) || (cp >= 0xd800 && cp <= 0xdfff))
      return false;
    i += size_t(more) + 1;
  }
  return true;
}

ReplayReceiver::ReplayReceiver(std::string dir) : ReplayReceiver(std::move(dir), Limits{}) {}

ReplayReceiver::ReplayReceiver(std::string dir, Limits limits)
    : dir_(std::move(dir)), limits_(limits), server_(std::make_unique<Server>()) {
  LoadIndex();
  Routes();
}

ReplayReceiver::~ReplayReceiver() { Stop(); }

// Counts replays completed by this object; those that `LoadIndex` finds on the disk are not added.
int ReplayReceiver::replaysReceived() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return received_;
}

// Tests the quota and adds the bytes as one atomic step. When another thread changes `held_` in
// between, the exchange fails, reloads `now` and the limit is tested again: with a quota of 100
// and 90 held, two calls for 8 cannot both succeed.
bool ReplayReceiver::Reserve(uint64_t bytes) {
  uint64_t now = held_.load();
  do {
    if (now + bytes > limits_.quotaBytes) return false;
  } while (!held_.compare_exchange_weak(now, now + bytes));
  return true;
}

// The amount is limited to the total just read, as `held_` is unsigned and would wrap below zero.
void ReplayReceiver::Release(uint64_t bytes) { held_ -= std::min<uint64_t>(bytes, held_.load()); }

void ReplayReceiver::LoadIndex() {
  std::error_code ec;
  // Uploads do not outlive the receiver that took them; what was half written goes too.
  fs::remove_all(fs::path(dir_) / "incoming", ec);
  const fs::path replays = fs::path(dir_) / "replays";
  uint64_t held = 0;
  // With an error code given, a missing folder yields no entries instead of throwing, so a first
  // start has an empty list.
  for (const auto& e : fs::directory_iterator(replays, ec)) {
    const fs::path& p = e.path();
    if (p.extension() == ".part") {
      fs::remove(p, ec);
      continue;
    }
    // The quota counts the video files themselves, whether or not a JSON file lists them.
    if (p.extension() == ".mp4" || p.extension() == ".webm") held += e.file_size(ec);
    if (p.extension() != ".json") continue;
    std::ifstream f(p);
    // Exceptions are off: broken JSON gives a discarded value, which is not an object and is
    // skipped on the next line.
    nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
    if (!j.is_object()) continue;
    Listed l;
    l.id = p.stem().string();
    l.name = j.value("filename", "");
    l.description = j.value("description", "");
    l.tags = j.value("tags", "");
    l.size = j.value("filesize", uint64_t(0));
    l.received = j.value("received", int64_t(0));
    if (j.value("file", "") == l.id + ".webm") l.ext = ".webm";
    if (IsId(l.id)) listed_.push_back(std::move(l));
  }
  // Oldest first, so that a new replay can simply be appended and the list page can read from the
  // end.
  std::sort(listed_.begin(), listed_.end(), [](const Listed& a, const Listed& b) { return a.received < b.received; });
  held_ = held;
}

// The shared pointer keeps the upload and its mutex alive for the caller even if the janitor drops
// it from the table meanwhile.
std::shared_ptr<ReplayReceiver::Upload> ReplayReceiver::UploadOf(const std::string& id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = uploads_.find(id);
  return it == uploads_.end() ? nullptr : it->second;
}

void ReplayReceiver::Routes() {
  httplib::Server& svr = *server_;
  // The extra 64 KiB leaves room for the form's other fields and boundaries around a chunk of full
  // size.
  svr.set_payload_max_length(kMaxChunk + (64u << 10));
  svr.set_read_timeout(limits_.idleSeconds, 0);
  svr.set_write_timeout(limits_.idleSeconds, 0);
  svr.set_keep_alive_timeout(limits_.idleSeconds);
  // Answers go out at once rather than wait on the client's delayed acknowledgement.
  svr.set_tcp_nodelay(true);
  // With no worker at all, accepted requests would never run, so there is at least one. httplib
  // owns and deletes the pool it is given.
  const int workers = std::max(1, limits_.workers);
  svr.new_task_queue = [workers] { return new httplib::ThreadPool(size_t(workers)); };
  Handlers(svr);
}

// Adds the same handlers to a server the caller owns; the timeouts, payload limit and worker count
// from `Routes` are not applied to it. The handlers hold `this`, so the receiver must outlive
// their use.
void ReplayReceiver::Mount(httplib::Server& server) { Handlers(server); }

// Starts the janitor once; a second call while it runs changes nothing. `port_` is set and
// `stopping_` cleared before the thread starts, so it sees both, and watching can begin again
// after `Stop`.
void ReplayReceiver::Watch(int port) {
  if (janitor_.joinable()) return;
  port_ = port;
  {
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = false;
  }
  janitor_ = std::thread([this] { Janitor(); });
}

void ReplayReceiver::Handlers(httplib::Server& svr) {
  svr.Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
    // The browser build's page may come from another origin: it reads the answers all the same.
    res.set_header("Access-Control-Allow-Origin", "*");
    if (!req.is_multipart_form_data()) return Fail(res, 400, "not a multipart form");
    const std::string action = Field(req, "action");
    if (action == "replay begin") {
      const std::string id = NewId();
      {
        std::lock_guard<std::mutex> lock(mutex_);
        if (open_ >= limits_.openUploads) return Fail(res, 503, "too many uploads at once; try later");
        // An early refusal only: nothing is reserved here, and each chunk is still checked by
        // `Reserve`.
        if (held_ >= limits_.quotaBytes) return Fail(res, 507, "the receiver is full");
        uploads_[id] = std::make_shared<Upload>();
        uploads_[id]->last = Clock::now();
        ++open_;
      }
      res.set_content("id " + id + "\n", "text/plain");
      return;
    }
    if (action != "replay upload") return Fail(res, 400, "unknown action");
    // Two parts are named "file": the text "file" and the chunk itself, which has a file name.
    const httplib::MultipartFormData* part = nullptr;
    auto range = req.files.equal_range("file");
    for (auto it = range.first; it != range.second; ++it)
      if (!it->second.filename.empty()) part = &it->second;
    if (!part) return Fail(res, 400, "no file part");
    if (part->content.size() > kMaxChunk) return Fail(res, 413, "chunk too large");
    // The index ends the part's name; the name before it may come escaped and is not relied on.
    const std::string& partName = part->filename;
    // The last underscore counts, as the name may hold others: "my_replay_12" gives index 12.
    const size_t us = partName.rfind('_');
    long long index = -1;
    if (us == std::string::npos || !ToInt(partName.substr(us + 1), &index) || index < 0 || index >= kMaxChunks)
      return Fail(res, 400, "bad chunk name");
    const bool last = Field(req, "lastframe") == "true";
    long long number = -1, count = -1, size = -1;
    const std::string fileName = Field(req, "filename");
    if (last) {
      if (!ToInt(Field(req, "chunknumber"), &number) || !ToInt(Field(req, "chunkcount"), &count) ||
          !ToInt(Field(req, "filesize"), &size))
        return Fail(res, 400, "bad metadata");
      // Indexes start at 0 and the last chunk closes the set: index 4 must come with number 4 and
      // count 5.
      if (number != index || count != index + 1) return Fail(res, 400, "chunk number and count do not match");
      if (!IsGoodName(fileName)) return Fail(res, 400, "the replay's name is not text of at most 200 bytes");
    }

    std::string id = Field(req, "uploadid");
    std::shared_ptr<Upload> up;
    if (id.empty()) {
      // A whole replay in one request needs no id: it cannot mix with another.
      if (!last || count != 1) return Fail(res, 400, "an upload id is needed: ask with action \"replay begin\"");
      id = NewId();
      up = std::make_shared<Upload>();
    } else {
      if (!IsId(id)) return Fail(res, 400, "bad upload id");
      up = UploadOf(id);
      if (!up) return Fail(res, 404, "no such upload (it may have expired)");
    }

    // Chunks of one upload are handled one after another, while different uploads proceed side by
    // side. The lock is held to the end, so the joining below sees a set that does not change.
    std::lock_guard<std::mutex> lock(up->mutex);
    up->last = Clock::now();
    // A chunk sent again after a lost answer is the same chunk: answered as before.
    if (!up->finished.empty()) {
      res.set_content(last ? "OK\n" : "chunk " + std::to_string(index) + "\n", "text/plain");
      return;
    }
    const fs::path incoming = fs::path(dir_) / "incoming" / id;
    std::error_code ec;
    fs::create_directories(incoming, ec);
    const uint64_t bytes = part->content.size();
    // A chunk sent again replaces the earlier one, so only the difference counts. If 1000 bytes
    // become 1500 in an upload of 5000, then 500 are reserved and the total is 5000 - 1000 + 1500
    // = 5500.
    const uint64_t before = up->chunks.count(int(index)) ? up->chunks[int(index)] : 0;
    if (up->bytes - before + bytes > limits_.replayBytes) return Fail(res, 413, "the replay is too large");
    if (bytes > before && !Reserve(bytes - before)) return Fail(res, 507, "the receiver is full");
    if (!WriteWhole(incoming / std::to_string(index), part->content.data(), part->content.size())) {
      // The earlier chunk and its count stay as they were, so just the extra reservation is given
      // back.
      if (bytes > before) Release(bytes - before);
      return Fail(res, 500, "cannot store the chunk");
    }
    // A smaller replacement frees quota only once it is stored, since until then the larger file
    // still takes the space.
    if (before > bytes) Release(before - bytes);
    up->chunks[int(index)] = bytes;
    up->bytes = up->bytes - before + bytes;
    if (!last) {
      res.set_content("chunk " + std::to_string(index) + "\n", "text/plain");
      return;
    }

    // On a gap the upload stays open with its chunks, so the client can send the missing one and
    // then the last one again.
    for (long long i = 0; i < count; ++i)
      if (!up->chunks.count(int(i))) return Fail(res, 400, "chunk " + std::to_string(i) + " is missing");
    // The game sends the size truncated to 32 bits.
    if (uint32_t(up->bytes) != uint32_t(int32_t(size))) return Fail(res, 400, "the size does not match the chunks");

    const fs::path replays = fs::path(dir_) / "replays";
    fs::create_directories(replays, ec);
    // A browser records WebM, the game's own recorder MP4: the last chunk's type tells which.
    const std::string ext = part->content_type == "video/webm" ? ".webm" : ".mp4";
    const fs::path file = replays / (id + ext);
    {
      // Joined under a ".part" name, which `LoadIndex` deletes at the next start if the work is
      // cut short. The block closes the stream before the rename.
      std::ofstream out(file.string() + ".part", std::ios::binary | std::ios::trunc);
      for (long long i = 0; i < count && out; ++i) {
        std::ifstream in(incoming / std::to_string(i), std::ios::binary);
        out << in.rdbuf();
      }
      if (!out) {
        fs::remove(file.string() + ".part", ec);
        return Fail(res, 500, "cannot write the replay");
      }
    }
    fs::rename(file.string() + ".part", file, ec);
    if (ec) return Fail(res, 500, "cannot write the replay");
    Listed l{id, fileName, Field(req, "description"), Field(req, "tags"), up->bytes, int64_t(std::time(nullptr)), ext};
    const nlohmann::json meta = {{"filename", l.name}, {"description", l.description}, {"tags", l.tags},
                                 {"filesize", l.size}, {"chunkcount", count},         {"received", l.received},
                                 {"file", id + ext}};
    // Description and tags are not checked as UTF-8 the way the name is, and dump would throw on
    // bad bytes; this handler substitutes them instead.
    const std::string text = meta.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // The JSON comes after the video because it is what lists the replay at the next start. If it
    // cannot be written the video is removed too, and the chunks remain for another try.
    if (!WriteWhole(replays / (id + ".json"), text.data(), text.size())) {
      fs::remove(file, ec);
      return Fail(res, 500, "cannot write the replay");
    }
    // The chunks' bytes now live in the replay.
    fs::remove_all(incoming, ec);
    up->chunks.clear();
    // From here a repeated chunk gets its usual answer without being stored. The entry stays in
    // the table until it expires, which is what lets a late retry find it.
    up->finished = id;
    {
      std::lock_guard<std::mutex> listLock(listMutex_);
      listed_.push_back(std::move(l));
    }
    {
      std::lock_guard<std::mutex> tableLock(mutex_);
      ++received_;
      // Only uploads opened by "replay begin" were counted in `open_`; a replay sent whole in one
      // request was not.
      if (!Field(req, "uploadid").empty()) --open_;
    }
    res.set_content("OK\n", "text/plain");
  });

  svr.Get("/", [this](const httplib::Request& req, httplib::Response& res) {
    long long page = 1;
    if (req.has_param("page") && (!ToInt(req.get_param_value("page"), &page) || page < 1)) page = 1;
    std::vector<Listed> shown;
    size_t total = 0;
    {
      // Only the page is copied: uploads finishing meanwhile wait for no more than that.
      std::lock_guard<std::mutex> lock(listMutex_);
      total = listed_.size();
      const size_t from = size_t(page - 1) * kPageSize;
      // Counts back from the end so the newest comes first: with 3 replays, k = 0 reads index 2.
      for (size_t k = from; k < total && k < from + kPageSize; ++k) shown.push_back(listed_[total - 1 - k]);
    }
    // Rounds up, with at least one page: if a page held 50, then 101 replays would give 150 / 50 =
    // 3.
    const long long pages = std::max<long long>(1, (static_cast<long long>(total) + kPageSize - 1) / kPageSize);
    std::ostringstream html;
    html << "<!doctype html><html><head><meta charset=\"utf-8\"><title>Cogwork replays</title>"
         << "<style>body{font-family:sans-serif;margin:2em}td,th{padding:4px 12px;text-align:left}</style>"
         << "</head><body><h1>Cogwork replays</h1>";
    if (shown.empty()) html << "<p>No replays yet.</p>";
    else html << "<table><tr><th>Replay</th><th>Description</th><th>Tags</th><th>Size</th></tr>";
    // Name, description and tags come from the uploader and go through `Html`; the id is hex
    // digits only and needs no escaping.
    for (const Listed& l : shown)
      html << "<tr><td><a href=\"/replays/" << l.id << l.ext << "\">" << Html(l.name) << "</a></td><td>"
           << Html(l.description) << "</td><td>" << Html(l.tags) << "</td><td>" << l.size << "</td></tr>";
    if (!shown.empty()) html << "</table>";
    html << "<p>Page " << page << " of " << pages;
    if (page > 1) html << " <a href=\"/?page=" << page - 1 << "\">newer</a>";
    if (page < pages) html << " <a href=\"/?page=" << page + 1 << "\">older</a>";
    html << "</p></body></html>";
    res.set_content(html.str(), "text/html; charset=utf-8");
  });

  svr.Get(R"(/replays/([^/]+))", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    // Only files this receiver made, and only from its own folder.
    const std::string ext = name.size() > 32 ? name.substr(32) : std::string();
    if ((ext != ".mp4" && ext != ".webm") || !IsId(name.substr(0, 32))) return Fail(res, 404, "no such replay");
    const fs::path path = fs::path(dir_) / "replays" / name;
    std::error_code ec;
    const uint64_t size = fs::file_size(path, ec);
    // Shared because the provider below runs after this handler has returned, and it must be
    // copyable, which a stream is not.
    auto file = std::make_shared<std::ifstream>(path, std::ios::binary);
    if (ec || !*file) return Fail(res, 404, "no such replay");
    std::string title = "replay";
    {
      std::lock_guard<std::mutex> lock(listMutex_);
      for (const Listed& l : listed_)
        if (l.id + l.ext == name) title = SafeName(l.name);
    }
    res.set_header("Content-Disposition", "attachment; filename=\"" + title + ext + "\"");
    // Streamed from the disk a piece at a time, never read whole.
    res.set_content_provider(size_t(size), ext == ".webm" ? "video/webm" : "video/mp4", [file](size_t offset, size_t length, httplib::DataSink& sink) {
      char buf[64 << 10];
      // A read that hit the end leaves the stream failed, and seeking would then do nothing; the
      // flags are cleared before each piece.
      file->clear();
      file->seekg(std::streamoff(offset));
      file->read(buf, std::streamsize(std::min(length, sizeof buf)));
      const std::streamsize got = file->gcount();
      // Returning false ends the transfer, for instance when the file has become shorter than the
      // announced size.
      if (got <= 0) return false;
      return sink.write(buf, size_t(got));
    });
  });
}

void ReplayReceiver::ExpireAbandoned() {
  const auto now = Clock::now();
  const auto cutoff = now - std::chrono::seconds(limits_.abandonSeconds);
  // An id asked for and never used holds a place among the open uploads: it goes sooner.
  const auto unusedCutoff = now - std::chrono::seconds(std::min(limits_.abandonSeconds, 2 * limits_.connectionSeconds));
  std::vector<std::pair<std::string, std::shared_ptr<Upload>>> gone;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto it = uploads_.begin(); it != uploads_.end();) {
      // Only tried, not waited for: a finishing handler holds this mutex while it asks for
      // `mutex_`, which is held here. A busy upload is in use anyway and is looked at again next
      // time.
      std::unique_lock<std::mutex> busy(it->second->mutex, std::try_to_lock);
      const Upload& u = *it->second;
      const bool unused = busy.owns_lock() && u.finished.empty() && u.chunks.empty();
      if (busy.owns_lock() && (u.last < cutoff || (unused && u.last < unusedCutoff))) {
        // A finished upload already gave up its place when it completed.
        if (u.finished.empty()) --open_;
        busy.unlock();
        // This copy keeps the mutex that `busy` refers to alive after the table entry is erased.
        gone.emplace_back(it->first, it->second);
        it = uploads_.erase(it);
      } else {
        ++it;
      }
    }
  }
  // Files are deleted after `mutex_` is released, so other requests do not wait on the disk.
  for (auto& [id, up] : gone) {
    std::lock_guard<std::mutex> lock(up->mutex);
    std::error_code ec;
    fs::remove_all(fs::path(dir_) / "incoming" / id, ec);
    // A finished upload's bytes live on in its replay and still count against the quota; only
    // those of an unfinished one are returned.
    Release(up->bytes * (up->finished.empty() ? 1 : 0));
  }
}

void ReplayReceiver::Janitor() {
  // Connections to our port older than the deadline are shut, whatever they are doing: a client
  // that trickles a byte now and then would otherwise hold a worker for ever.
  std::map<unsigned long, Clock::time_point> seen;
  auto lastExpiry = Clock::now();
  std::unique_lock<std::mutex> lock(stopMutex_);
  while (!stopping_) {
    stopCv_.wait_for(lock, std::chrono::milliseconds(200));
    if (stopping_) break;
    const auto now = Clock::now();
    // Rebuilt on each pass, so closed connections drop out. The key is the socket's inode, because
    // a descriptor number is soon reused by another connection.
    std::map<unsigned long, Clock::time_point> still;
    if (DIR* d = opendir("/proc/self/fd")) {
      while (dirent* e = readdir(d)) {
        const int fd = std::atoi(e->d_name);
        if (fd <= 2) continue;
        struct stat st {};
        if (fstat(fd, &st) != 0 || !S_ISSOCK(st.st_mode)) continue;
        int listening = 0;
        socklen_t len = sizeof listening;
        // The listening socket has the same local port as the connections it accepts, and shutting
        // it would end the service.
        if (getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &len) != 0 || listening) continue;
        if (LocalPort(fd) != port_) continue;
        const unsigned long ino = st.st_ino;
        auto it = seen.find(ino);
        const Clock::time_point first = it == seen.end() ? now : it->second;
        still[ino] = first;
        // Shut down but not closed: the descriptor belongs to the worker, whose blocked read or
        // write now returns so that it can close the socket itself. Age runs from the first pass
        // that saw the connection, so steady traffic does not extend it.
        if (now - first > std::chrono::seconds(limits_.connectionSeconds)) shutdown(fd, SHUT_RDWR);
      }
      closedir(d);
    }
    seen = std::move(still);
    if (now - lastExpiry > std::chrono::seconds(2)) {
      lastExpiry = now;
      // Released while expiry works on the disk, so that `Stop` can set its flag without waiting
      // for that.
      lock.unlock();
      ExpireAbandoned();
      lock.lock();
    }
  }
}

// Port 0 lets the system choose, and `port_` then holds the port actually bound, which the janitor
// needs to recognise connections.
bool ReplayReceiver::Bind(const std::string& host, int port) {
  port_ = port == 0 ? server_->bind_to_any_port(host) : (server_->bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) return false;
  // The cast holds because the constructor creates this very subclass.
  static_cast<Server*>(server_.get())->Backlog(1024);
  Watch(port_);
  return true;
}

bool ReplayReceiver::Start(const std::string& host, int port) {
  if (thread_.joinable()) return false;
  if (!Bind(host, port)) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // A stop before the loop runs would be lost and the join would wait forever: start returns
  // once the server is listening.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return server_->is_running();
}

// Serves on the calling thread and returns when the server stops; the janitor runs on until `Stop`
// or the destructor.
bool ReplayReceiver::Run(const std::string& host, int port) {
  if (!Bind(host, port)) return false;
  return server_->listen_after_bind();
}

// Ends the serving loop without joining any thread; `Stop` does the joining.
void ReplayReceiver::Interrupt() {
  if (server_) server_->stop();
}

// The server goes first and the janitor last, so connections past their deadline are still cut
// while the join waits for workers. Joined threads are skipped, so the destructor can call this
// again.
void ReplayReceiver::Stop() {
  if (server_) server_->stop();
  if (thread_.joinable()) thread_.join();
  {
    // Set under the lock, so the change cannot fall between the janitor's test of the flag and its
    // wait.
    std::lock_guard<std::mutex> lock(stopMutex_);
    stopping_ = true;
  }
  stopCv_.notify_all();
  if (janitor_.joinable()) janitor_.join();
}

}  // namespace cw
