// An empty child handed to an Add operation is reported and changes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/PevoCategoryInfo.h"
#include "Db/PevoCategoryInfoAndPropInfo/PevoDisciplineInfo.h"
#include "tests/addin/RecordProbes.h"

namespace pevo {
namespace {

using test::CapturedWarnings;
using test::KeysOf;
using test::MakeCategory;
using test::MakeProperty;

// Hands an empty child to the Add methods and checks that one debug warning comes out while the
// list keeps its earlier content. A row of the table pairs the expected function name and message
// with a callable that builds its own record, adds a real child, then an empty one, and returns
// the remaining keys. The test runs that callable while a CapturedWarnings object is alive, then
// compares both the keys and the captured warning with the row.
struct EmptyAddCase {
  const char* function;
  const wchar_t* message;
  // Adds one real child, then an empty one; returns the keys left.
  std::function<std::vector<std::wstring>()> addRealThenEmpty;
};

const EmptyAddCase kCases[] = {
    {"pevo::PevoCategoryInfo::AddCategoryInfo", L"category is nullptr",
     [] {
       PevoCategoryInfo c;
       c.AddCategoryInfo(MakeCategory(L"real"));
       c.AddCategoryInfo(nullptr);
       return KeysOf(c.GetCategoryInfoOwnerPtrList());
     }},
    {"pevo::PevoCategoryInfo::AddPropertyInfo", L"prop is nullptr",
     [] {
       PevoCategoryInfo c;
       c.AddPropertyInfo(MakeProperty(L"real"));
       c.AddPropertyInfo(dral::OwnerPtr<IPevoPropertyInfo>());
       return KeysOf(c.GetPropertyInfoList());
     }},
    {"pevo::PevoDisciplineInfo::AddCategoryInfo", L"category is nullptr",
     [] {
       PevoDisciplineInfo d;
       d.AddCategoryInfo(MakeCategory(L"real"));
       d.AddCategoryInfo(nullptr);
       return KeysOf(d.GetCategoryInfoOwnerPtrList());
     }},
};

TEST(RecordWarnings, EmptyChildRaisesOneWarningAndLeavesTheRecordUnchanged) {
  std::wstring firstTag;
  for (const EmptyAddCase& test : kCases) {
    SCOPED_TRACE(test.function);
    CapturedWarnings warnings;
    EXPECT_EQ(test.addRealThenEmpty(), std::vector<std::wstring>{L"real"});
    // An ASSERT, because front() below needs a non-empty list; a failure here also ends the loop,
    // so later rows are not run.
    ASSERT_EQ(warnings.Seen().size(), 1u);
    const dral::DebugWarning& w = warnings.Seen().front();
    EXPECT_EQ(w.function, test.function);
    EXPECT_EQ(w.message, test.message);
    EXPECT_EQ(w.date, L"2021-12-23");
    // The discipline row expects this same source file too, and the directory part of the path is
    // left open.
    EXPECT_TRUE(w.file.ends_with("PevoCategoryInfo.cpp")) << w.file;
    EXPECT_GT(w.line, 0);
    EXPECT_FALSE(w.tag.empty());
    if (firstTag.empty()) firstTag = w.tag;
    // The first row sets the reference and later rows must match it, so the tag's own value is not
    // fixed here.
    EXPECT_EQ(w.tag, firstTag) << "one maintainer tag for the record classes";
  }
}

}  // namespace
}  // namespace pevo
