// The compact tables of keys the checks and imports find items by: every
// key found at its item through the index's growth, absent keys not found,
// and the first holder of a key kept while later claims go on.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tools/pevo-catalog/authoring/FirstHolders.h"
#include "tools/pevo-catalog/authoring/KeyIndex.h"

namespace pevo::catalog::authoring {
namespace {

TEST(KeyIndex, FindsEachKeyAtItsItemAsItGrows) {
  std::vector<std::string> keys = {"", "a", "V1-1", "V1-10", "V1-1 "};
  for (int i = 0; i < 20000; ++i) keys.push_back("V" + std::to_string(i / 400) + "-" + std::to_string(i % 400));
  const auto keyOf = [&](std::size_t item) -> const std::string& { return keys[item]; };
  KeyIndex index;
  EXPECT_FALSE(index.Find("a", keyOf));
  std::size_t added = 0;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (index.Find(keys[i], keyOf)) continue;  // "V0-1" and its like come twice
    index.Add(i, keyOf);
    ++added;
  }
  EXPECT_EQ(added, keys.size() - 2);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const auto found = index.Find(keys[i], keyOf);
    ASSERT_TRUE(found) << keys[i];
    EXPECT_EQ(keys[*found], keys[i]);
  }
  for (const char* absent : {"V50-0", "V1-", "b", "V1-1  "}) EXPECT_FALSE(index.Find(absent, keyOf)) << absent;
}

TEST(FirstHolders, AnswersALaterClaimWithTheFirstHolder) {
  std::vector<std::string> keys;
  for (int i = 0; i < 5000; ++i) keys.push_back("code-" + std::to_string(i % 2500));
  FirstHolders<int> holders;
  for (int i = 0; i < 5000; ++i) {
    const int* first = holders.Claim(keys[static_cast<std::size_t>(i)], i);
    if (i < 2500) {
      EXPECT_EQ(first, nullptr) << i;
    } else {
      ASSERT_NE(first, nullptr) << i;
      EXPECT_EQ(*first, i - 2500);
    }
  }
}

}  // namespace
}  // namespace pevo::catalog::authoring
