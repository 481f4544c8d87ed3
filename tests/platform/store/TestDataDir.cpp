// Points the data folder of the whole test program at a temp folder before any test runs, so no
// test (of any subsystem) can reach the player's real data folder through a lazily opened store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/DataPaths.h"
#include "platform/store/PreferenceStore.h"

namespace cw {
namespace {

class TestDataDir : public testing::Environment {
 public:
  void SetUp() override {
    dir_ = std::filesystem::path(testing::TempDir()) / ("cw-data-" + std::to_string(getpid()));
    DataPaths::SetDataDir(dir_.string());
  }
  void TearDown() override {
    PreferenceStore::Close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::filesystem::path dir_;
};

const testing::Environment* const kEnv = testing::AddGlobalTestEnvironment(new TestDataDir);

}  // namespace
}  // namespace cw
