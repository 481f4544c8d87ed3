// cogwork-server: the game's community server (players, cloud saves, shared levels, checked runs).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "GameServer.h"

namespace {
// Turns the command line into a ServerConfig, builds one GameServer from it and makes Run's result
// the exit code: 0 or 1, with 2 kept for a bad option. Host and port are not part of the config
// and go straight to Run. This pointer lets the signal handler reach the server, a local of main,
// and stays null until that exists.
cw::server::GameServer* gServer = nullptr;
void OnSignal(int) {
  if (gServer) gServer->Stop();
}

const char* kUsage =
    "usage: cogwork-server [options]\n"
    "  --dir D        files and the SQLite database (default cogwork-server)\n"
    "  --db URL       postgresql://user@host/db instead of SQLite\n"
    "  --host H       address to listen on (default 127.0.0.1: this machine only)\n"
    "  --port P       port (default 8766)\n"
    "  --game PATH    the cogwork binary that replays submitted runs (default: beside this one)\n"
    "  --checkers N   runs checked at once by this process (default 2; 0: other machines check)\n"
    "  --threads N    connections served at once (default 256)\n"
    "  --deadline S   seconds a connection may last, whatever it sends (default 120)\n"
    "  --origin O     pages that may call the API from another origin: * (default), or a,b\n";

bool Int(const char* s, int lo, int hi, int* out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  // Text after the digits, as in 80x, leaves end before the terminator and is refused; out then
  // keeps its default.
  if (!end || *end || v < lo || v > hi) return false;
  *out = int(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  cw::server::ServerConfig config;
  std::string host = "127.0.0.1";
  int port = 8766;
  std::string self = argv[0];
  const auto slash = self.rfind('/');
  // /opt/bin/cogwork-server gives /opt/bin/cogwork; an argv[0] without a slash gives ./cogwork,
  // relative to the working directory.
  config.game = (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/cogwork";
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    const bool hasValue = i + 1 < argc;
    // An option that comes last without a value starts out false, so no branch reads past argv and
    // the final else reports it.
    bool ok = hasValue;
    if (ok && a == "--dir") config.dir = argv[++i];
    else if (ok && a == "--db") config.db = argv[++i];
    else if (ok && a == "--host") host = argv[++i];
    else if (ok && a == "--game") config.game = argv[++i];
    else if (ok && a == "--port") ok = Int(argv[++i], 1, 65535, &port);
    else if (ok && a == "--checkers") ok = Int(argv[++i], 0, 64, &config.checkers);
    else if (ok && a == "--threads") ok = Int(argv[++i], 4, 4096, &config.threads);
    else if (ok && a == "--origin") config.origins = argv[++i];
    else if (ok && a == "--deadline") ok = Int(argv[++i], 5, 3600, &config.requestSeconds);
    else ok = false;
    if (!ok) {
      std::fprintf(stderr, "cogwork-server: bad option '%.80s'\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  cw::server::GameServer server(config);
  gServer = &server;
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::printf("cogwork-server: http://%s:%d/ (files in %s)\n", host.c_str(), port, config.dir.c_str());
  // Piped output is block-buffered, so without the flush this line could stay unseen while Run is
  // working.
  std::fflush(stdout);
  return server.Run(host, port) ? 0 : 1;
}
