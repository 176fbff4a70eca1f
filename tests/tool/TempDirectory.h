#pragma once
// A fresh directory under the system's temporary directory, removed with
// everything in it when the object goes.

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace pevo::catalog::test {

class TempDirectory {
public:
  TempDirectory() {
    static std::atomic<int> counter{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Test processes run side by side: a random part keeps their names apart.
    static const unsigned int processPart = std::random_device()();
    const std::string name = std::string("pevo-tool-") + (info ? info->name() : "suite") + "-" +
                             std::to_string(processPart) + "-" + std::to_string(counter++);
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  TempDirectory(const TempDirectory&) = delete;
  TempDirectory& operator=(const TempDirectory&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

private:
  std::filesystem::path m_path;
};

}  // namespace pevo::catalog::test
