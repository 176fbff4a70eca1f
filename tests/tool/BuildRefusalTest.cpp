// What the builder refuses beyond the form of each record: sub-category lists
// that lead nowhere, back onto themselves, too deep or into sub-trees too
// large to answer, categories nested too deep, and a source that would
// empty a catalogue. Every refusal names the records and leaves the
// catalogue that was there as it was.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>
#include <vector>

#include "schema/CatalogSchema.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/authoring/AuthoringSource.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

using nlohmann::json;
using pevo::test::ScratchDirectory;

json Record(const std::string& recordClass, const std::string& id, const std::vector<std::string>& children) {
  json attrs = json::object();
  if (recordClass == "DIS") attrs = {{"1600", id}, {"1503", id}};
  if (!children.empty()) attrs["1603"] = children;
  return json{{"class", recordClass}, {"id", id}, {"attrs", attrs}};
}
json Cat(const std::string& id, const std::vector<std::string>& children = {}) { return Record("CAT", id, children); }
json Dis(const std::string& id, const std::vector<std::string>& children) { return Record("DIS", id, children); }

json Records(json categoryStore) {
  return json{{"format", kRecordFormat}, {"stores", {{"category", std::move(categoryStore)}}}};
}

// A discipline (record 0) over categories L1 ... Ln (record i), each
// listing the next.
json Chain(int length) {
  json store = json::array({Dis("D", {"L1"})});
  for (int i = 1; i <= length; ++i)
    store.push_back(Cat("L" + std::to_string(i), i < length ? std::vector<std::string>{"L" + std::to_string(i + 1)}
                                                            : std::vector<std::string>{}));
  return Records(std::move(store));
}

// `levels` levels of two categories, Ak and Bk, each listing
// both of the next level: the sub-tree of A1 doubles with every level. The
// `disciplines` disciplines list both of the first level (with one, Ak is
// record 2k-1).
json Converging(int levels, int disciplines = 1) {
  const auto level = [levels](int k) {
    return k > levels ? std::vector<std::string>{}
                      : std::vector<std::string>{"A" + std::to_string(k), "B" + std::to_string(k)};
  };
  json store = json::array();
  for (int d = 1; d <= disciplines; ++d) store.push_back(Dis("D" + std::to_string(d), level(1)));
  for (int k = 1; k <= levels; ++k) {
    store.push_back(Cat("A" + std::to_string(k), level(k + 1)));
    store.push_back(Cat("B" + std::to_string(k), level(k + 1)));
  }
  return Records(std::move(store));
}

// An authoring document with one chain of categories `depth` levels deep.
json NestedAuthoring(int depth) {
  json category = {{"code", "c" + std::to_string(depth)}};
  for (int level = depth - 1; level >= 1; --level)
    category = {{"code", "c" + std::to_string(level)}, {"categories", json::array({std::move(category)})}};
  return json{{"format", kAuthoringFormat},
              {"disciplines", json::array({{{"code", "D"}, {"name", "D"}, {"categories", json::array({category})}}})}};
}

// The place of the category at `level` of NestedAuthoring.
std::string NestedPlace(int level) {
  std::string place = "disciplines[0]";
  for (int i = 0; i < level; ++i) place += ".categories[0]";
  return place;
}

struct BuildRefusal {
  const char* what;
  json document;
  std::string message;
};

void PrintTo(const BuildRefusal& refusal, std::ostream* out) { *out << refusal.what; }

const BuildRefusal kRefusals[] = {
    {"a discipline lists an id no record has", Records({Dis("D", {"A", "NONE"}), Cat("A")}),
     R"(stores.category[0].attrs.1603[1]: no category record has the id "NONE")"},
    {"a category lists an id no record has", Records({Dis("D", {"A"}), Cat("A", {"NONE"})}),
     R"(stores.category[1].attrs.1603[0]: no category record has the id "NONE")"},
    {"a list names a discipline", Records({Dis("D", {"E"}), Dis("E", {})}),
     R"(stores.category[0].attrs.1603[0]: no category record has the id "E")"},
    {"a category lists itself", Records({Dis("D", {"A"}), Cat("A", {"B", "A"}), Cat("B")}),
     R"(stores.category[1].attrs.1603[1]: category "A" lists itself)"},
    {"two categories list each other", Records({Dis("D", {"A"}), Cat("A", {"B"}), Cat("B", {"A"})}),
     R"(stores.category[2].attrs.1603[0]: categories list one another in a cycle: )"
     R"("A" (stores.category[1]) lists "B" (stores.category[2]) lists "A")"},
    {"a cycle no discipline reaches", Records({Cat("X", {"Y"}), Cat("Y", {"Z"}), Cat("Z", {"X"})}),
     R"(stores.category[2].attrs.1603[0]: categories list one another in a cycle: "X" (stores.category[0]) lists )"
     R"("Y" (stores.category[1]) lists "Z" (stores.category[2]) lists "X")"},
    {"a chain of 129 categories", Chain(129),
     R"(stores.category[1]: category "L1" begins a chain of 129 categories, each a sub-category of the one )"
     "before (at most 128)"},
    {"converging sub-trees expand past a million", Converging(24),
     R"(stores.category[9]: category "A5" expands to more than 1000000 categories (a category listed along )"
     "several paths counts once along each)"},
    {"two disciplines expand past a million together", Converging(18, 2),
     "stores.category: the disciplines together expand to more than 1000000 categories (the answer that lists "
     "every discipline holds them all)"},
    {"authoring categories nested 129 deep", NestedAuthoring(129),
     NestedPlace(129) + ": categories nested deeper than 128 levels"},
};

class BuildRefusalTest : public ::testing::TestWithParam<BuildRefusal> {};

// With force, each fault of the lists is a warning at the same place and
// the records are written as the source has them. The authoring form's
// nesting bound stays: it bounds its parser's recursion.
TEST_P(BuildRefusalTest, IsBuiltAsWrittenWithForce) {
  const ScratchDirectory scratch;
  const json& document = GetParam().document;
  if (DeclaresAuthoringFormat(document)) {
    EXPECT_THROW(BuildCatalog(document, scratch.path(), BuildOptions{.force = true}), SourceRefusal);
    return;
  }
  const BuiltCatalog built = BuildCatalog(document, scratch.path(), BuildOptions{.force = true});
  ASSERT_FALSE(built.warnings.all().empty());
  EXPECT_EQ(built.warnings.ErrorCount(), 0u);
  EXPECT_EQ(built.warnings.all()[0].place + ": " + built.warnings.all()[0].message, GetParam().message);
  EXPECT_EQ(DumpCatalog(scratch.path())["stores"]["category"], document["stores"]["category"]);
}

TEST_P(BuildRefusalTest, NamesTheRecordsAndLeavesTheCatalogAsItWas) {
  const ScratchDirectory scratch;
  BuildCatalog(Chain(2), scratch.path());
  const json before = DumpCatalog(scratch.path());
  try {
    BuildCatalog(GetParam().document, scratch.path());
    FAIL() << "built";
  } catch (const SourceError& refusal) {
    EXPECT_EQ(refusal.what(), GetParam().message);
  }
  EXPECT_EQ(DumpCatalog(scratch.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Table, BuildRefusalTest, ::testing::ValuesIn(kRefusals), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

// Every fault of the lists at once, each bound reported where it is first
// passed and not again for every record above it.
TEST(BuildRefusalTest, NamesEveryFaultOfTheListsOnce) {
  const ScratchDirectory scratch;
  const auto errorsOf = [&](const json& document) {
    try {
      BuildCatalog(document, scratch.path());
    } catch (const SourceRefusal& refusal) {
      std::vector<std::string> messages;
      for (const Diagnostic& error : refusal.errors()) messages.push_back(error.place + ": " + error.message);
      return messages;
    }
    ADD_FAILURE() << "built";
    return std::vector<std::string>();
  };
  EXPECT_EQ(
      errorsOf(Records({Dis("D", {"A", "NONE"}), Cat("A", {"B", "A"}), Cat("B", {"A"})})),
      (std::vector<std::string>{R"(stores.category[0].attrs.1603[1]: no category record has the id "NONE")",
                                R"(stores.category[1].attrs.1603[1]: category "A" lists itself)",
                                R"(stores.category[2].attrs.1603[0]: categories list one another in a cycle: "A" )"
                                R"((stores.category[1]) lists "B" (stores.category[2]) lists "A")"}));
  const std::vector<std::string> deep = errorsOf(Chain(200));
  ASSERT_EQ(deep.size(), 1u);
  EXPECT_TRUE(deep[0].starts_with(R"(stores.category[72]: category "L72" begins a chain of 129 categories)"))
      << deep[0];
}

// The deepest chains in either form, a discipline whose answer holds half a
// million categories, and a category shared by two parents.
TEST(BuildLimitsTest, TheDeepestAndLargestAllowedTreesBuild) {
  const ScratchDirectory scratch;
  const json accepted[] = {
      Chain(128), NestedAuthoring(128), Converging(18),
      Records({Dis("D", {"S1", "S2"}), Cat("S1", {"SHARED"}), Cat("S2", {"SHARED"}), Cat("SHARED")})};
  for (const json& document : accepted) EXPECT_NO_THROW(BuildCatalog(document, scratch.path())) << document.dump();
}

TEST(BuildLimitsTest, AnEmptySourceReplacesACatalogWithRecordsOnlyWhenAllowed) {
  const ScratchDirectory scratch;
  const auto directory = scratch / "catalog";
  const json empty = Records(json::array());
  BuildCatalog(empty, directory);  // nothing there to lose
  BuildCatalog(empty, directory);  // nor in an empty catalogue
  BuildCatalog(Chain(1), directory);
  const json full = DumpCatalog(directory);
  try {
    BuildCatalog(empty, directory);
    FAIL() << "emptied";
  } catch (const SourceError& refusal) {
    EXPECT_EQ(refusal.what(), "the source holds no records and " + directory.string() +
                                  " holds a catalogue with records: give --allow-empty to replace it with an empty "
                                  "catalogue");
  }
  EXPECT_EQ(DumpCatalog(directory), full);
  BuildCatalog(empty, directory, BuildOptions{.allowEmpty = true});
  EXPECT_TRUE(DumpCatalog(directory)["stores"]["category"].empty());
  // Allowed, it says nothing; forced, it warns.
  BuildCatalog(Chain(1), directory);
  EXPECT_TRUE(BuildCatalog(empty, directory, BuildOptions{.allowEmpty = true}).warnings.all().empty());
  BuildCatalog(Chain(1), directory);
  const BuiltCatalog forced = BuildCatalog(empty, directory, BuildOptions{.force = true});
  ASSERT_EQ(forced.warnings.all().size(), 1u);
  EXPECT_EQ(forced.warnings.all()[0].message, "the source holds no records and " + directory.string() +
                                                  " holds a catalogue with records: replaced with an empty catalogue");
  EXPECT_TRUE(DumpCatalog(directory)["stores"]["category"].empty());
}

TEST(BuildLimitsTest, AnEmptySourceDoesNotReplaceACatalogThatCannotBeRead) {
  const ScratchDirectory scratch;
  BuildCatalog(Chain(1), scratch.path());
  std::ofstream(scratch / std::string(schema::kDictionaryFile), std::ios::binary) << "not a dictionary";
  try {
    BuildCatalog(Records(json::array()), scratch.path());
    FAIL() << "emptied";
  } catch (const SourceError& refusal) {
    EXPECT_TRUE(std::string(refusal.what())
                    .starts_with("the source holds no records and " + scratch.path().string() +
                                 " holds a catalogue that cannot be read to tell whether it "
                                 "has records ("))
        << refusal.what();
  }
  EXPECT_NO_THROW(BuildCatalog(Records(json::array()), scratch.path(), BuildOptions{.allowEmpty = true}));
}

}  // namespace
}  // namespace pevo::catalog
