// The starter that the tool's tests run commands with: a command the system
// could not start is started again, and one that never starts fails the
// test saying so.

#include <cerrno>
#include <cstdlib>
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

// Three tries without pauses, so the tests never wait.
constexpr StartRetries kQuickRetries{3, std::chrono::milliseconds(0), std::chrono::milliseconds(0)};

TEST(ToolRunner, ACommandNotStartedIsStartedAgainAndItsStatusCounts) {
  const struct {
    const char* what;
    int notStarted;  // what the first tries give
  } cases[] = {
      {"no shell", -1},
#if defined(_WIN32)
      {"cmd failed to start the program", 9009},
      {"the program's loader failed", static_cast<int>(0xC0000135u)},
#endif
  };
  for (const auto& c : cases) {
    int calls = 0;
    // The first two calls report a command not started and the third, the last one allowed, runs a
    // real shell, whose exit 3 must come back decoded from the raw wait status.
    const int status = StartWithRetries(
        [&] {
          if (++calls < 3) {
            errno = EAGAIN;
            return c.notStarted;
          }
          return std::system("exit 3");
        },
        "exit 3", kQuickRetries);
    EXPECT_EQ(status, 3) << c.what;
    EXPECT_EQ(calls, 3) << c.what;
  }
}

TEST(ToolRunner, AStartedCommandThatFailsIsNotStartedAgain) {
  int calls = 0;
  // Status 1 comes from a command that did run, so it is a result and must not cause another try.
  EXPECT_EQ(StartWithRetries([&] { return ++calls, std::system("exit 1"); }, "exit 1", kQuickRetries), 1);
  EXPECT_EQ(calls, 1);
}

TEST(ToolRunner, ACommandThatNeverStartsFailsTheTestSayingSo) {
  int calls = 0;
  int status = 0;
  ::testing::TestPartResultArray failures;
  {
    // Catches the failure that StartWithRetries adds, which would otherwise fail this test. The
    // block ends before the checks so that their own failures are reported normally.
    const ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &failures);
    status = StartWithRetries(
        [&] {
          ++calls;
          errno = EAGAIN;
          return -1;
        },
        "pevo-catalog info", kQuickRetries);
  }
  EXPECT_EQ(status, -1);
  EXPECT_EQ(calls, 3);
  // One failure for the whole series, not one for each try.
  ASSERT_EQ(failures.size(), 1);
  const std::string message = failures.GetTestPartResult(0).message();
  // The match stops at the bracket because the system's text for EAGAIN follows it.
  EXPECT_NE(message.find("could not be started in 3 tries, the last: std::system gave -1 ("), std::string::npos)
      << message;
  EXPECT_NE(message.find("pevo-catalog info"), std::string::npos) << message;
}

}  // namespace
}  // namespace pevo::catalog::test
