// The build's progress bar: what a line shows, that a bar not enabled
// (standard error is no terminal) never writes, and that one enabled clears
// its line when it finishes.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>
#include <thread>

#include "tools/pevo-catalog/ProgressBar.h"

namespace pevo::catalog {
namespace {

using std::chrono::milliseconds;

TEST(ProgressBarTest, ALineShowsHowFarTheStepAndTheTime) {
  EXPECT_EQ(ProgressBar::Line(0.0, "reading", milliseconds(1200)),
            "[                              ]   0% reading (1.2 s)");
  EXPECT_EQ(ProgressBar::Line(0.5, "writing", milliseconds(61000)),
            "[###############               ]  50% writing (61.0 s)");
  EXPECT_EQ(ProgressBar::Line(1.0, "done", milliseconds(1000)), "[##############################] 100% done (1.0 s)");
}

TEST(ProgressBarTest, ABarNotEnabledWritesNothing) {
  std::ostringstream out;
  {
    ProgressBar bar(out, false, milliseconds(0));
    bar.Show(0.5, "checking");
    bar.Finish();
    bar.Show(1.0, "done");
  }
  EXPECT_TRUE(out.str().empty());
}

// An enabled bar draws from its own thread; whatever it drew, Finish
// leaves the line clear. (Whether it drew before Finish depends on the
// scheduler, so either is accepted.)
TEST(ProgressBarTest, AnEnabledBarClearsWhatItDrew) {
  std::ostringstream out;
  ProgressBar bar(out, true, milliseconds(0));
  bar.Show(0.5, "checking");
  std::this_thread::sleep_for(milliseconds(200));
  bar.Finish();
  const std::string drawn = out.str();
  if (!drawn.empty()) {
    // The drawer may have drawn the line of 0% before Show, so any line
    // drawn is a bar, and the last thing written clears the line.
    EXPECT_TRUE(drawn.starts_with("\r[")) << drawn;
    const std::size_t lastLine = drawn.rfind('\r', drawn.size() - 2);
    EXPECT_EQ(drawn.substr(lastLine), "\r" + std::string(drawn.size() - lastLine - 2, ' ') + "\r");
  }
}

}  // namespace
}  // namespace pevo::catalog
