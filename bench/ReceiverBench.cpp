// The replay receiver on a loopback port: requests answered per second (the listing page and
// one-chunk uploads), and the latency of the listing while 200 slow clients each hold a request
// open, trickling a byte a second (p50 and p99 over the run).
#include <benchmark/benchmark.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "ReplayReceiver.h"

namespace cw {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Measures one replay receiver over real sockets. The benchmarks share a single instance, built
// when first asked for and stopped at process exit, so what one run uploads is not undone before
// the next. The listing and upload runs reuse one kept-alive connection; the slow-client run
// connects anew for each request and works out its own percentiles.
struct Receiver {
  fs::path dir = fs::temp_directory_path() / ("cw-receiver-bench-" + std::to_string(getpid()));
  ReplayReceiver receiver{dir.string()};
  // Port 0 lets the system pick a free port, so clients have to ask port() once this has run.
  Receiver() { receiver.Start("127.0.0.1", 0); }
  ~Receiver() {
    // Stop comes first, so the folder is not removed under a running receiver; the error code
    // keeps remove_all from throwing out of a destructor.
    receiver.Stop();
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Receiver& R() {
  static Receiver r;
  return r;
}

// A whole upload in one request: chunk 0 of 1, marked last. "file" appears twice, first as a plain
// field, then as the part with the bytes, named "r0_0" for "r0".
httplib::MultipartFormDataItems Whole(const std::string& name, const std::string& bytes) {
  return {{"action", "replay upload", "", ""},
          {"chunknumber", "0", "", ""},
          {"lastframe", "true", "", ""},
          {"filename", name, "", ""},
          {"filesize", std::to_string(bytes.size()), "", ""},
          {"chunkcount", "1", "", ""},
          {"file", "file", "", ""},
          {"file", bytes, name + "_0", "video/mp4"}};
}

void BM_ListingPage(benchmark::State& state) {
  httplib::Client client("127.0.0.1", R().receiver.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  // Tops the shared receiver up to 200 replays before timing; when the library calls this function
  // again, the count decides whether more are posted.
  for (int i = 0; R().receiver.replaysReceived() < 200; ++i) client.Post(ReplayReceiver::kPath.c_str(), Whole("r" + std::to_string(i), "x"));
  for (auto _ : state) {
    auto r = client.Get("/");
    if (!r || r->status != 200) state.SkipWithError("no answer");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListingPage)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_OneChunkUpload64KB(benchmark::State& state) {
  httplib::Client client("127.0.0.1", R().receiver.port());
  client.set_keep_alive(true);
  client.set_tcp_nodelay(true);
  const std::string bytes(64 << 10, 'v');
  int i = 0;
  for (auto _ : state) {
    auto r = client.Post(ReplayReceiver::kPath.c_str(), Whole("u" + std::to_string(i++), bytes));
    if (!r || r->status != 200) state.SkipWithError("no answer");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OneChunkUpload64KB)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ListingUnder200SlowClients(benchmark::State& state) {
  std::vector<int> slow;
  for (int i = 0; i < 200; ++i) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(uint16_t(R().receiver.port()));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) state.SkipWithError("cannot connect");
    // The header line is left without its end, so the request stays incomplete and the receiver
    // has to go on waiting.
    const std::string head = "POST " + ReplayReceiver::kPath + " HTTP/1.1\r\nHost: x\r\nX-Slow: ";
    send(fd, head.data(), head.size(), MSG_NOSIGNAL);
    slow.push_back(fd);
  }
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    while (!done) {
      // MSG_DONTWAIT keeps one full socket from holding up the rest; MSG_NOSIGNAL turns a closed
      // peer into an error instead of SIGPIPE.
      for (int fd : slow) send(fd, "a", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
      std::this_thread::sleep_for(std::chrono::seconds(1));
    }
  });
  std::vector<double> ms;
  for (auto _ : state) {
    // A fresh connection each time: a new client meets the receiver as the slow ones did.
    httplib::Client client("127.0.0.1", R().receiver.port());
    const auto t0 = Clock::now();
    auto r = client.Get("/");
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!r || r->status != 200) state.SkipWithError("no answer");
  }
  done = true;
  // Joined before the sockets close, as the thread still sends on them; it may take a second to
  // wake.
  trickle.join();
  for (int fd : slow) close(fd);
  std::sort(ms.begin(), ms.end());
  if (!ms.empty()) {
    state.counters["p50_ms"] = ms[ms.size() / 2];
    // With the 2000 iterations set below, p50 is ms[1000] and p99 is ms[1980].
    state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ListingUnder200SlowClients)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(2000);

}  // namespace
}  // namespace cw

BENCHMARK_MAIN();
