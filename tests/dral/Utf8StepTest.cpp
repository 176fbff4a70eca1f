// The one UTF-8 stepper: each well-formed character read whole, each
// maximal ill-formed subpart taken as one U+FFFD, and never a read past
// the range (the cases below end where a sequence is cut; under the
// sanitizers a read past them would show).

#include "platform/dral/Utf8Step.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using dral::NextUtf8;
using dral::Utf8Step;

// Byte strings are stepped through from start to end, and the steps taken are compared with those
// each case lists. StepThrough calls NextUtf8 on what is left of the string and drops as many
// bytes as the step reports, so a wrong length also shifts every later step. The cases cover each
// sequence length at its edges and the ways a sequence can be ill-formed; an empty range, which
// the loop never passes on, has its own test.
constexpr char32_t kBad = dral::kReplacementCharacter;

struct StepCase {
  const char* name;
  // Bytes with a NUL among them need the std::string constructor that takes a length; a plain
  // literal would end at the NUL.
  std::string bytes;
  std::vector<Utf8Step> steps;  // what stepping through the whole range gives
};

std::vector<Utf8Step> StepThrough(const std::string& bytes) {
  std::vector<Utf8Step> steps;
  for (std::string_view rest = bytes; !rest.empty();) {
    // Copied out so that a read past the step's range would leave the heap block.
    const std::vector<char> copy(rest.begin(), rest.end());
    const Utf8Step step = NextUtf8(std::string_view(copy.data(), copy.size()));
    // A length of 0 would keep the loop running for ever, and one beyond the rest would make
    // remove_prefix undefined.
    if (step.length == 0 || step.length > rest.size()) {
      // Records the failure without returning, which FAIL could not do in a function that returns
      // a value; the steps so far still go back to the caller.
      ADD_FAILURE() << "a step of " << step.length << " bytes over " << rest.size();
      break;
    }
    steps.push_back(step);
    rest.remove_prefix(step.length);
  }
  return steps;
}

class Utf8Stepping : public ::testing::TestWithParam<StepCase> {};

TEST_P(Utf8Stepping, TakesCharactersAndMaximalSubparts) {
  const std::vector<Utf8Step> steps = StepThrough(GetParam().bytes);
  // Stops here on a mismatch, since the loop below indexes both lists by the same i.
  ASSERT_EQ(steps.size(), GetParam().steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(steps[i].codePoint, GetParam().steps[i].codePoint);
    EXPECT_EQ(steps[i].length, GetParam().steps[i].length);
    EXPECT_EQ(steps[i].wellFormed, GetParam().steps[i].wellFormed);
  }
}

// A cut sequence is one step as long as its bytes could still begin a character: E4 B8 gives one
// step of 2. After E0 the second byte must be A0 to BF, so in E0 80 AF the 80 does not belong to
// it and all three bytes are steps of 1. ED, F0 and F4 narrow the second byte likewise, which
// refuses surrogates, overlong forms and code points past 10FFFF. The literal before "A" is split
// because the hex escape would otherwise take in the A.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Stepping,
    ::testing::Values(
        StepCase{"ascii_and_nul", std::string("A\0", 2), {{U'A', 1, true}, {0, 1, true}}},
        StepCase{"every_length", "\xC2\xB2\xE6\x9A\x96\xF0\x9F\x94\xA5",
                 {{0xB2, 2, true}, {0x6696, 3, true}, {0x1F525, 4, true}}},
        StepCase{"the_edges_of_each_length", "\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                 {{0x80, 2, true}, {0x7FF, 2, true}, {0x800, 3, true}, {0xFFFF, 3, true}, {0x10000, 4, true},
                  {0x10FFFF, 4, true}}},
        StepCase{"truncated_three_at_the_end", "\xE4\xB8", {{kBad, 2, false}}},
        StepCase{"truncated_three_before_ascii", "\xE4\xB8"
                                                 "A",
                 {{kBad, 2, false}, {U'A', 1, true}}},
        StepCase{"truncated_four_at_the_end", "\xF0\x9F\x94", {{kBad, 3, false}}},
        StepCase{"truncated_four_before_a_lead", "\xF0\x9F\xC2\xB2", {{kBad, 2, false}, {0xB2, 2, true}}},
        StepCase{"overlong_nul", std::string("\xC0\x80", 2), {{kBad, 1, false}, {kBad, 1, false}}},
        StepCase{"overlong_three", "\xE0\x80\xAF", {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        StepCase{"overlong_four", "\xF0\x8F\xBF\xBF",
                 {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        StepCase{"surrogate", "\xED\xA0\x80", {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        StepCase{"past_the_last_code_point", "\xF4\x90\x80\x80",
                 {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}}},
        StepCase{"bytes_that_begin_nothing", "\xF5\xF8\xFE\xFF\xC1\x80",
                 {{kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false}, {kBad, 1, false},
                  {kBad, 1, false}}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(Utf8Step, AnEmptyRangeGivesNoStep) {
  // A length of 0 is the answer for an empty range only, so a caller that loops must test for the
  // end itself.
  const Utf8Step step = NextUtf8({});
  EXPECT_EQ(step.length, 0u);
  EXPECT_FALSE(step.wellFormed);
}

}  // namespace
