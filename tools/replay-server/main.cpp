// cogwork-replay-server: receives replays uploaded by the game and lists them on a web page.
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "ReplayReceiver.h"

namespace {
// A signal handler gets no argument of its own, so the receiver is reached through this global.
// Main sets it before it installs the handlers.
cw::ReplayReceiver* gReceiver = nullptr;
void OnSignal(int) {
  if (gReceiver) gReceiver->Interrupt();
}
}  // namespace

constexpr const char* kUsage = "usage: cogwork-replay-server [--host 127.0.0.1] [--port 8765] [--dir replays-received] [--quota-gib 20]\n";

int main(int argc, char** argv) {
  std::string host = "127.0.0.1", dir = "replays-received";
  cw::ReplayReceiver::Limits limits;
  int port = 8765;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option that comes last without its value matches no value branch and ends as an unknown
    // option with status 2.
    const bool hasValue = i + 1 < argc;
    if (a == "--port" && hasValue) {
      char* end = nullptr;
      long p = std::strtol(argv[++i], &end, 10);
      // The whole text must be a number: "80x" leaves `end` at the x, and an empty value parses as
      // 0 and fails the range. Port 0 is refused because the address printed below shows the
      // requested port.
      if (!end || *end || p <= 0 || p > 65535) {
        std::fprintf(stderr, "cogwork-replay-server: bad port '%s'\n", argv[i]);
        return 2;
      }
      port = int(p);
    } else if (a == "--host" && hasValue) {
      host = argv[++i];
    } else if (a == "--dir" && hasValue) {
      dir = argv[++i];
    } else if (a == "--quota-gib" && hasValue) {
      char* end = nullptr;
      long q = std::strtol(argv[++i], &end, 10);
      // The cap of 2^20 GiB is 2^50 bytes, so the shift below fits in 64 bits; 20 becomes
      // 21474836480.
      if (!end || *end || q <= 0 || q > 1 << 20) {
        std::fprintf(stderr, "cogwork-replay-server: bad quota '%s'\n", argv[i]);
        return 2;
      }
      limits.quotaBytes = uint64_t(q) << 30;
    } else if (a == "--help" || a == "-h") {
      std::printf("%s", kUsage);
      std::printf(
          "Receives the game's replay uploads over HTTP and keeps each finished video in DIR/replays.\n"
          "  --host ADDRESS  the address to listen on (default 127.0.0.1)\n"
          "  --port N        the port, 1 to 65535 (default 8765)\n"
          "  --dir DIR       where the replays go (default replays-received)\n"
          "  --quota-gib N   the most the folder holds, in GiB (default 20)\n");
      return 0;
    } else {
      std::fprintf(stderr, "cogwork-replay-server: unknown option '%s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  cw::ReplayReceiver receiver(dir, limits);
  gReceiver = &receiver;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("cogwork-replay-server: http://%s:%d/ (replays in %s/replays)\n", host.c_str(), port, dir.c_str());
  // Run blocks, and a piped stdout is buffered, so without the flush the address could stay unseen
  // while the server runs.
  std::fflush(stdout);
  if (!receiver.Run(host, port)) {
    std::fprintf(stderr, "cogwork-replay-server: cannot listen on %s:%d\n", host.c_str(), port);
    // Status 1 means the port could not be taken; bad arguments give 2.
    return 1;
  }
  return 0;
}
