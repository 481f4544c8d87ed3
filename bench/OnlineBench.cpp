// A 50 MB replay uploaded to a receiver in another process: the heap the game holds for it at
// any moment stays near two chunks (the read buffer and the chunk being sent), however long the
// file. Also the time the upload takes over loopback, frames included.
#include <benchmark/benchmark.h>

#include "BenchData.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <thread>

#include "ReplayReceiver.h"
#include "online/ReplayUploader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/log/Log.h"
#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"

namespace {
std::atomic<long long> gLive{0}, gPeak{0};
void Count(long long n) {
  const long long now = gLive.fetch_add(n) + n;
  long long peak = gPeak.load();
  while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
  }
}
}  // namespace

// Every C++ allocation of this process is counted with its size.
void* operator new(size_t n) {
  void* p = std::malloc(n + 16);
  if (!p) throw std::bad_alloc();
  *static_cast<size_t*>(p) = n;
  Count((long long)n);
  return static_cast<char*>(p) + 16;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  char* base = static_cast<char*>(p) - 16;
  Count(-(long long)*reinterpret_cast<size_t*>(base));
  std::free(base);
}
void operator delete(void* p, size_t) noexcept { operator delete(p); }

namespace cw {
namespace {

namespace fs = std::filesystem;
fs::path gDir;
int gPort = 0;

void BM_Upload50MB(benchmark::State& state) {
  const std::string file = (gDir / "replay.mp4").string();
  {
    std::ofstream f(file, std::ios::binary);
    std::string block(1 << 20, '\0');
    for (size_t i = 0; i < block.size(); ++i) block[i] = char(i * 131 % 251);
    for (int i = 0; i < 50; ++i) f << block;
  }
  SceneManager::Register("UploadBench", [](Scene& s) { s.CreateObject("Uploader")->AddComponent<ReplayUploader>(); });
  SceneManager::LoadNow("UploadBench");
  long long peak = 0;
  for (auto _ : state) {
    ReplayUploader* up = ReplayUploader::instance();
    ReplayData r{file, "bench", "", "bench"};
    const long long base = gLive.load();
    gPeak = base;
    up->StartUpload(r);
    while (up->progress < 1) {
      Engine::Frame(1.0f / 60);
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (up->uploadFailed) state.SkipWithError(up->uploadError.c_str());
    peak = std::max(peak, gPeak.load() - base);
  }
  state.counters["peak_heap_MiB"] = double(peak) / (1 << 20);
  state.counters["chunk_MiB"] = 1;
  SceneManager::Unload();
}
BENCHMARK(BM_Upload50MB)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

}  // namespace
}  // namespace cw

int main(int argc, char** argv) {
  cw::bench::UseDataFolder(&argc, argv);
  using namespace cw;
  gDir = fs::path(bench::DataFolder()) / "online";
  fs::create_directories(gDir);
  // The receiver runs in a child process, so its own copies of the chunks are not counted here.
  int fds[2];
  if (pipe(fds) != 0) return 1;
  const pid_t child = fork();
  if (child == 0) {
    ReplayReceiver receiver((gDir / "server").string());
    int port = receiver.Start("127.0.0.1", 0) ? receiver.port() : -1;
    if (write(fds[1], &port, sizeof port) != sizeof port) _exit(1);
    pause();
    _exit(0);
  }
  if (read(fds[0], &gPort, sizeof gPort) != sizeof gPort || gPort <= 0) return 1;
  Log::SetLevel(Log::Level::Warn);
  DataPaths::SetDataDir(gDir.string());
  PreferenceStore::SetString("replayServer", "http://127.0.0.1:" + std::to_string(gPort));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PreferenceStore::Close();
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
  fs::remove_all(gDir);
  return 0;
}
