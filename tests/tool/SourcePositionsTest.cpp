// Where the reader finds each value of a source document: members at their
// names, elements at their first character, columns in characters, and
// strings whose escapes and brackets must not be taken for tokens.

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"
#include "tools/pevo-catalog/recordsource/SourcePositions.h"

namespace pevo::catalog {
namespace {

// Line 2 holds a text with an escaped quote, brackets and a comma, then a
// number; line 3 begins with three two-byte characters.
const std::string kDocument =
    "{\"a\": [1, {\"b\": \"x\"}],\n"
    " \"s\": \"q\\\"[{,\", \"n\": -12,\n"
    "\"\xC3\xA4\xC3\xB6\xC3\xBC\": [true, [null]]}\n";

TEST(SourcePositionsTest, EachValueIsFoundAtItsLineAndColumn) {
  SourcePositions positions;
  std::istringstream in(kDocument);
  ReadSourceDocument(in, "doc", &positions);
  const struct {
    std::string place;
    std::optional<std::pair<std::uint32_t, std::uint32_t>> at;
  } cases[] = {
      {"", {{1, 1}}},
      {"document", {{1, 1}}},
      {"a", {{1, 2}}},
      {"a[0]", {{1, 8}}},
      {"a[1]", {{1, 11}}},
      {"a[1].b", {{1, 12}}},
      {"s", {{2, 2}}},
      {"n", {{2, 17}}},
      {"\xC3\xA4\xC3\xB6\xC3\xBC", {{3, 1}}},
      {"\xC3\xA4\xC3\xB6\xC3\xBC[1][0]", {{3, 16}}},
      {"a[1].missing", {{1, 11}}},  // the innermost value on the way
      {"a[9]", {{1, 2}}},
      {"stores.category[0]", std::nullopt},  // a place of another document
  };
  for (const auto& c : cases) {
    const auto found = positions.Find(c.place);
    ASSERT_EQ(found.has_value(), c.at.has_value()) << c.place;
    if (found) {
      EXPECT_EQ(std::pair(found->line, found->column), *c.at) << c.place;
    }
  }
}

TEST(SourcePositionsTest, PlacesBecomeJsonPointers) {
  EXPECT_EQ(JsonPointer("stores.category[3].attrs.1108"), "/stores/category/3/attrs/1108");
  EXPECT_EQ(JsonPointer("document"), "");
  EXPECT_EQ(JsonPointer(""), "");
  EXPECT_EQ(JsonPointer("a~b"), "/a~0b");
}

}  // namespace
}  // namespace pevo::catalog
