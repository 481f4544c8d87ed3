#pragma once
// The data folder of a bench: `--data-dir DIR` (taken out of the arguments before the benchmark
// library sees them), or by default a fresh temporary folder removed at exit. A bench never
// touches the player's own saves.
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/store/DataPaths.h"

namespace cw::bench {

inline std::string& DataFolder() {
  static std::string dir;
  return dir;
}

/// Sets the data folder from the arguments (removing them) or makes a temporary one.
inline void UseDataFolder(int* argc, char** argv) {
  std::string dir;
  int out = 1;
  for (int i = 1; i < *argc; ++i) {
    if (std::strcmp(argv[i], "--data-dir") == 0 && i + 1 < *argc) {
      dir = argv[++i];
    } else if (std::strncmp(argv[i], "--data-dir=", 11) == 0) {
      dir = argv[i] + 11;
    } else {
      argv[out++] = argv[i];
    }
  }
  *argc = out;
  argv[out] = nullptr;
  if (dir.empty()) {
    std::string tmpl = (std::filesystem::temp_directory_path() / "cogwork_bench_XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
      std::perror("bench: no temporary data folder");
      std::exit(1);
    }
    dir = tmpl;
    DataFolder() = dir;  // made before the exit handler, so it is still there when that runs
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(DataFolder(), ec);
    });
  }
  DataFolder() = dir;
  DataPaths::SetDataDir(dir);
}

}  // namespace cw::bench

/// BENCHMARK_MAIN with the bench's data folder.
#define COGWORK_BENCH_MAIN()                                        \
  int main(int argc, char** argv) {                                 \
    cw::bench::UseDataFolder(&argc, argv);                          \
    benchmark::Initialize(&argc, argv);                             \
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1; \
    benchmark::RunSpecifiedBenchmarks();                            \
    benchmark::Shutdown();                                          \
    return 0;                                                       \
  }
