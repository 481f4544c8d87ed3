#pragma once
// The replay receiver: takes the chunked replay uploads on the receiver path, reassembles each
// replay into one file once its last chunk has come (checking counts and sizes), writes the
// metadata beside it, and lists what it received on a small HTML page.
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace cw {

class ReplayReceiver {
 public:
  static inline const std::string kPath = "/Games/Cogwork/Server/ReplayUploader/ReplayReceiver.php";
  /// Bigger chunks are refused (the game sends 1 MiB).
  static constexpr size_t kMaxChunk = 8u << 20;
  static constexpr int kMaxChunks = 4096;

  /// Keeps replays in `dir`/replays, chunks in progress in `dir`/incoming.
  explicit ReplayReceiver(std::string dir);
  ~ReplayReceiver();

  /// Listens on host:port (0: any free port) on its own thread. False when it cannot bind.
  bool Start(const std::string& host, int port);
  int port() const { return port_; }
  void Stop();
  /// Serves on the calling thread until Stop (the tool's main).
  bool Run(const std::string& host, int port);

  /// Replays reassembled so far.
  int replaysReceived() const;

  /// A file name of ours for an uploaded replay name: letters, digits, space, '-', '_', '.'
  /// kept, anything else '_'; never empty, never starting with '.'.
  static std::string SafeName(const std::string& name);

 private:
  void Routes();
  std::string dir_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  int received_ = 0;
};

}  // namespace cw
