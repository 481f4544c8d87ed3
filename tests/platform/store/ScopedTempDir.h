/*
 * The constructor names the folder after the running test, the process id and a counter, and
 * copying is disabled so that two objects never delete the same folder.
 */
#pragma once
// A fresh folder under the test temp dir for one test, removed with everything in it afterwards.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace cw {

class ScopedTempDir {
 public:
  ScopedTempDir() {
    const testing::TestInfo* t = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = t ? std::string(t->test_suite_name()) + "." + t->name() : "cogwork";
    // Parameterized tests have slashes in their names, which would otherwise turn into nested
    // folders.
    for (char& c : name)
      if (c == '/') c = '_';
    static int serial = 0;
    path_ = std::filesystem::path(testing::TempDir()) /
            ("cw-" + name + "-" + std::to_string(getpid()) + "-" + std::to_string(++serial));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~ScopedTempDir() {
    // With an error_code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace cw
