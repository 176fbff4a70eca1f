// The build's progress bar: what a line shows, and that a bar not enabled
// (standard error is no terminal) never writes.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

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

}  // namespace
}  // namespace pevo::catalog
