#pragma once
// The replay receiver: hands out an id for each upload, takes the chunks of that upload on the
// receiver path, reassembles the replay into one file once its last chunk has come (checking
// counts and sizes), writes the metadata beside it, and lists what it received on a paged page.
//
// Nothing from outside can hold it: connections that stay longer than the connection deadline
// are shut, whatever they send; the workers far outnumber what a few slow clients take; uploads
// left unfinished expire; a quota bounds what the folder holds; replays are streamed from disk.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace cw {

class ReplayReceiver {
 public:
  static inline const std::string kPath = "/Games/Cogwork/Server/ReplayUploader/ReplayReceiver.php";
  /// Bigger chunks are refused (the game sends 1 MiB).
  static constexpr size_t kMaxChunk = 2u << 20;
  static constexpr int kMaxChunks = 4096;
  /// Longest replay name taken (bytes of UTF-8).
  static constexpr size_t kMaxName = 200;
  /// Replays listed on one page.
  static constexpr int kPageSize = 50;

  /// Limits a receiver works within; the defaults are the tool's.
  struct Limits {
    /// Seconds a connection may stay open, whatever it does.
    int connectionSeconds = 60;
    /// Seconds a connection may wait for the next bytes (also between requests).
    int idleSeconds = 5;
    /// Seconds after its last chunk that an unfinished upload is removed (and that a finished
    /// one still answers a repeated last chunk). An id never used goes after twice the
    /// connection deadline.
    int abandonSeconds = 3600;
    /// Bytes the folder may hold in all (replays and uploads in progress).
    uint64_t quotaBytes = uint64_t(20) << 30;
    /// Bytes one replay may have.
    uint64_t replayBytes = uint64_t(1) << 30;
    /// Uploads in progress at once.
    int openUploads = 256;
    int workers = 256;
  };

  /// Keeps replays in `dir`/replays, chunks in progress in `dir`/incoming.
  explicit ReplayReceiver(std::string dir);
  ReplayReceiver(std::string dir, Limits limits);
  ~ReplayReceiver();

  /// Listens on host:port (0: any free port) on its own thread. False when it cannot bind.
  bool Start(const std::string& host, int port);
  int port() const { return port_; }
  void Stop();
  /// Serves uploads, the list and the downloads through `server` (another tool's, which keeps its
  /// own workers and timeouts) instead of this receiver's own; Watch(port) starts the janitor on
  /// that server's port once it is bound. Start and Run are not used then.
  void Mount(httplib::Server& server);
  void Watch(int port);
  /// Ends Run from a signal handler (the rest of the stop is left to Stop or the destructor).
  void Interrupt();
  /// Serves on the calling thread until Stop (the tool's main).
  bool Run(const std::string& host, int port);

  /// Replays reassembled so far.
  int replaysReceived() const;
  /// Bytes the folder holds now, as the quota counts them.
  uint64_t bytesHeld() const { return held_; }
  /// Removes uploads idle for longer than the limit (the janitor does it every few seconds).
  void ExpireAbandoned();

  /// A file name of ours for an uploaded replay name (the name a download is saved under):
  /// letters, digits, space, '-', '_', '.' kept, anything else '_'; never empty, never
  /// starting with '.'.
  static std::string SafeName(const std::string& name);
  /// True for text a replay may be named with: UTF-8, no control characters, not too long.
  static bool IsGoodName(const std::string& name);

 private:
  struct Listed {
    std::string id, name, description, tags;
    uint64_t size = 0;
    int64_t received = 0;
    std::string ext = ".mp4";  // ".webm" for a browser's recording
  };
  struct Upload {
    std::mutex mutex;
    std::map<int, uint64_t> chunks;  // index: bytes stored
    uint64_t bytes = 0;
    std::chrono::steady_clock::time_point last;
    std::string finished;  // the replay's id once stored; a repeated last chunk is answered OK
  };

  bool Bind(const std::string& host, int port);
  void Routes();
  void Handlers(httplib::Server& svr);
  void LoadIndex();
  void Janitor();
  std::shared_ptr<Upload> UploadOf(const std::string& id);
  bool Reserve(uint64_t bytes);
  void Release(uint64_t bytes);

  std::string dir_;
  Limits limits_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_, janitor_;
  int port_ = 0;

  mutable std::mutex mutex_;  // the upload table and the counters; never held over disk work
  std::map<std::string, std::shared_ptr<Upload>> uploads_;
  int received_ = 0;
  int open_ = 0;  // uploads begun and not finished
  std::atomic<uint64_t> held_{0};

  mutable std::mutex listMutex_;  // the listing's index alone
  std::vector<Listed> listed_;

  std::mutex stopMutex_;
  std::condition_variable stopCv_;
  bool stopping_ = false;
};

}  // namespace cw
