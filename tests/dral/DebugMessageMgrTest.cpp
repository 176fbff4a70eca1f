/*
 * Checks where a debug warning goes: to a sink installed with SetSink, which receives all the
 * fields, or to standard error as one line when the default sink is in place.
 */
#include "platform/dral/DebugMessageMgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(DebugMessageMgr, ReplacedSinkReceivesEveryFieldAndDefaultReturns) {
  std::vector<dral::DebugWarning> seen;
  // The lambda refers to the local `seen`, so the previous sink must be put back before this test
  // returns.
  const auto previous = dral::DebugMessageMgr::SetSink([&](const dral::DebugWarning& w) { seen.push_back(w); });
  dral::DebugMessageMgr::GetDebugMessageMgr().ShowDebugWarn("file.cpp", 42, "Reader::read", L"qb\u4E3A\u7A7A", L"tag",
                                                            L"2020-10-31");
  dral::DebugMessageMgr::SetSink(previous);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].file, "file.cpp");
  EXPECT_EQ(seen[0].line, 42);
  EXPECT_EQ(seen[0].function, "Reader::read");
  EXPECT_EQ(seen[0].message, L"qb\u4E3A\u7A7A");
  EXPECT_EQ(seen[0].tag, L"tag");
  EXPECT_EQ(seen[0].date, L"2020-10-31");
}

TEST(DebugMessageMgr, DefaultSinkWritesOneLineToStandardError) {
  ::testing::internal::CaptureStderr();
  dral::DebugMessageMgr::GetDebugMessageMgr().ShowDebugWarn("f.cpp", 1, "A::b", L"qb\u4E3A\u7A7A", L"t", L"d");
  // The line carries the function and the message, the latter as UTF-8. File, line number, tag and
  // date are left out.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "warning: A::b: qb\xE4\xB8\xBA\xE7\xA9\xBA\n");
}

}  // namespace
