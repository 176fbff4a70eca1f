// build --force run as a process: a source whose structure the readers must
// repair is refused without it and built as written with it, each problem a
// warning at its place; the queries on what was built then take the
// readers' repair paths, with their debug warnings. What the files cannot
// hold stays refused with --force too.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/ScratchDirectory.h"
#include "tests/tool/ToolRunner.h"

namespace pevo::catalog::test {
namespace {

using nlohmann::json;
using pevo::test::ScratchDirectory;

const std::string kSmallSource = PEVO_TOOL_TEST_DATA "/small-catalog.json";
const std::string kLeftOutOnThePath =
    "warning: MepCategoryQbaseUtil::read_category_att: subCategory is the category itself or one of its ancestors";
const std::string kLeftOutTooDeep =
    "warning: MepCategoryQbaseUtil::read_category_att: subCategory is deeper than 128 levels";

json Records(json categoryStore, json propertyStore = json::array()) {
  return json{{"format", "pevo-catalog/1"},
              {"stores", {{"category", std::move(categoryStore)}, {"property", std::move(propertyStore)}}}};
}

json Cat(const std::string& id, const std::vector<std::string>& children = {}, json attrs = json::object()) {
  if (!children.empty()) attrs["1603"] = children;
  return json{{"class", "CAT"}, {"id", id}, {"attrs", std::move(attrs)}};
}

json Dis(const std::string& id, const std::vector<std::string>& children) {
  return json{{"class", "DIS"}, {"id", id}, {"attrs", {{"1600", id}, {"1503", id}, {"1603", children}}}};
}

std::string Level(const std::string& letter, int k) { return letter + std::to_string(k); }

// A discipline over categories L1 ... Ln (record i), each listing the next.
json Chain(int length) {
  json store = json::array({Dis("D", {"L1"})});
  for (int i = 1; i <= length; ++i)
    store.push_back(
        Cat(Level("L", i), i < length ? std::vector<std::string>{Level("L", i + 1)} : std::vector<std::string>{}));
  return Records(std::move(store));
}

// `levels` levels of two categories, Ak and Bk (records 2k-1 and 2k), each
// listing both of the next level, under one discipline.
json Converging(int levels) {
  const auto level = [levels](int k) {
    return k > levels ? std::vector<std::string>{} : std::vector<std::string>{Level("A", k), Level("B", k)};
  };
  json store = json::array({Dis("D", level(1))});
  for (int k = 1; k <= levels; ++k) {
    store.push_back(Cat(Level("A", k), level(k + 1)));
    store.push_back(Cat(Level("B", k), level(k + 1)));
  }
  return Records(std::move(store));
}

// A category or discipline of a query's answer as its ids, each sub-tree in
// brackets after its category and an order other than 0 after "@":
// "D[A[B],C@1]".
std::string Tree(const json& item) {
  std::string text = item["id"].get<std::string>();
  if (item.contains("order") && item["order"] != 0) text += "@" + item["order"].dump();
  std::string below;
  for (const json& category : item["categories"]) below += (below.empty() ? "" : ",") + Tree(category);
  return below.empty() ? text : text + "[" + below + "]";
}

// L<first>[L<first+1>[...L<last>]...] as Tree gives it.
std::string ChainTree(int first, int last) {
  return Level("L", first) + (first < last ? "[" + ChainTree(first + 1, last) + "]" : "");
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The build's warnings on `err` as "/json/pointer: MESSAGE" (or MESSAGE
// alone, for the document), each found in
// "pevo-catalog: SOURCE:LINE:COLUMN: warning: MESSAGE [CODE/PATH] (record "ID", /json/pointer)";
// a line of another form fails the test.
std::vector<std::string> BuildWarnings(const std::string& err, const std::string& source) {
  std::vector<std::string> warnings;
  const std::regex placed(
      "pevo-catalog: " + std::regex_replace(source, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
      R"(:[1-9][0-9]*:[1-9][0-9]*: warning: (.*?)( \[[^\]]*\])?( \((record "[^"]*"(, )?)?(/[^)]*)?\))?)");
  for (const std::string& line : Lines(err)) {
    std::smatch match;
    if (std::regex_match(line, match, placed))
      warnings.push_back(match[6].length() > 0 ? match[6].str() + ": " + match[1].str() : match[1].str());
    else
      ADD_FAILURE() << "not a placed warning: " << line;
  }
  return warnings;
}

struct BrokenSource {
  const char* what;
  json source;
  std::vector<std::string> warnings;        // of the build, each "/json/pointer: MESSAGE"
  std::vector<std::string> query;           // on the catalogue built with --force, with --json
  std::string tree;                         // Tree of its answer
  std::vector<std::string> readerWarnings;  // the query's debug warnings, in order
};

void PrintTo(const BrokenSource& source, std::ostream* out) { *out << source.what; }

const std::string kExpansion =
    " expands to more than 1000000 categories (a category listed along several paths counts once along each)";

const BrokenSource kBrokenSources[] = {
    {"a category lists itself",
     Records({Dis("D", {"A"}), Cat("A", {"B", "A"}), Cat("B")}),
     {R"(/stores/category/1/attrs/1603/1: category "A" lists itself)"},
     {"category", "A"},
     "A[B]",
     {kLeftOutOnThePath}},
    {"two categories list each other",
     Records({Dis("D", {"A"}), Cat("A", {"B"}), Cat("B", {"A"})}),
     {R"(/stores/category/2/attrs/1603/0: categories list one another in a cycle: "A" (stores.category[1]) )"
      R"(lists "B" (stores.category[2]) lists "A")"},
     {"discipline", "D"},
     "D[A[B]]",
     {kLeftOutOnThePath}},
    // Left out without a warning; in the list of disciplines a category's
    // order is its position in the list, gaps included.
    {"ids that no record has",
     Records({Dis("D", {"NONE", "A"}), Cat("A", {"GONE", "B"}), Cat("B")}),
     {R"(/stores/category/0/attrs/1603/0: no category record has the id "NONE")",
      R"(/stores/category/1/attrs/1603/0: no category record has the id "GONE")"},
     {"disciplines"},
     "D[A@1[B@1]]",
     {}},
    // The category a lookup starts from is level 1: L129 and below are cut.
    {"a chain of 130 categories",
     Chain(130),
     {R"(/stores/category/2: category "L2" begins a chain of 129 categories, each a sub-category of the one before )"
      "(at most 128)"},
     {"category", "L1"},
     ChainTree(1, 128),
     {kLeftOutTooDeep}},
    {"a chain of 130 categories, from its second",
     Chain(130),
     {R"(/stores/category/2: category "L2" begins a chain of 129 categories, each a sub-category of the one before )"
      "(at most 128)"},
     {"category", "L2"},
     ChainTree(2, 129),
     {kLeftOutTooDeep}},
    // The readers have no bound on an expanded sub-tree: a part of it is
    // asked for here, the whole would be two million categories.
    {"converging sub-trees expand past a million",
     Converging(20),
     {"/stores/category: the disciplines together expand to more than 1000000 categories (the answer that lists "
      "every discipline holds them all)",
      R"(/stores/category/1: category "A1")" + kExpansion, R"(/stores/category/2: category "B1")" + kExpansion},
     {"category", "A18"},
     "A18[A19[A20,B20@1],B19@1[A20,B20@1]]",
     {}},
};

class ToolForcedBuild : public ::testing::TestWithParam<BrokenSource> {};

TEST_P(ToolForcedBuild, IsRefusedWithoutForceAndReadAsRepairedWithIt) {
  const BrokenSource& broken = GetParam();
  const ScratchDirectory scratch;
  const std::string source = (scratch / "source.json").string();
  std::ofstream(source, std::ios::binary) << broken.source.dump(2);
  const std::string catalog = (scratch / "catalog").string();

  const ToolRun refused = RunTool({"build", source, "-o", catalog});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_TRUE(refused.err.ends_with("\nnothing was written\n")) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(catalog));

  const ToolRun forced = RunTool({"build", source, "-o", catalog, "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_TRUE(forced.out.starts_with("built " + catalog + " from " + source + ": ")) << forced.out;
  EXPECT_EQ(BuildWarnings(forced.err, source), broken.warnings);

  std::vector<std::string> query = {"--catalog", catalog};
  query.insert(query.end(), broken.query.begin(), broken.query.end());
  query.push_back("--json");
  const ToolRun answered = RunTool(query);
  ASSERT_EQ(answered.status, 0) << answered.err;
  const json answer = json::parse(answered.out);
  EXPECT_EQ(answer["result"], true);
  const json& item = answer.contains("category")     ? answer["category"]
                     : answer.contains("discipline") ? answer["discipline"]
                                                     : answer["disciplines"][0];
  EXPECT_EQ(Tree(item), broken.tree);
  EXPECT_EQ(Lines(answered.err), broken.readerWarnings);
}

INSTANTIATE_TEST_SUITE_P(Table, ToolForcedBuild, ::testing::ValuesIn(kBrokenSources), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

TEST(ToolForcedBuild, EmptiesACatalogWithAWarning) {
  const ScratchDirectory scratch;
  const std::string empty = (scratch / "empty.json").string();
  std::ofstream(empty, std::ios::binary) << R"({"format": "pevo-catalog/1", "stores": {}})";
  const std::string catalog = (scratch / "catalog").string();
  ASSERT_EQ(RunTool({"build", kSmallSource, "-o", catalog}).status, 0);

  const ToolRun forced = RunTool({"build", empty, "-o", catalog, "--force"});
  ASSERT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(BuildWarnings(forced.err, empty),
            std::vector<std::string>{"the source holds no records and " + catalog +
                                     " holds a catalogue with records: replaced with an empty catalogue"});
  const ToolRun listed = RunTool({"--catalog", catalog, "disciplines", "--json"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(json::parse(listed.out), (json{{"result", true}, {"disciplines", json::array()}}));
}

// A property entry of "P": the 40-byte id, the 200-byte allowed values and
// the four words (visible 1), in hex.
std::string EntryHex() { return "50" + std::string(2 * 39 + 2 * 200, '0') + "0000" + "0100" + "0000" + "0000"; }

// Byte arrays that hold no whole entry, or bytes after the last, are built
// as any bytes are, with or without --force; the readers take the whole
// entries alone.
TEST(ToolForcedBuild, PropertyListsAreReadAsTheirWholeEntries) {
  const auto hex = [](const std::string& digits) { return json{{"1605", {{"hex", digits}}}}; };
  const json property = {{"class", "PRT"}, {"id", "P"}, {"attrs", {{"1503", "Width"}, {"1518", "Length"}}}};
  const json source = Records({Dis("D", {"NO-LIST", "SHORT", "TRAILING", "WHOLE"}), Cat("NO-LIST"),
                               Cat("SHORT", {}, hex(EntryHex().substr(0, 2 * 247))),
                               Cat("TRAILING", {}, hex(EntryHex() + "0102030405")), Cat("WHOLE", {}, hex(EntryHex()))},
                              json::array({property}));
  const ScratchDirectory scratch;
  const std::string file = (scratch / "source.json").string();
  std::ofstream(file, std::ios::binary) << source.dump(2);
  const std::string catalog = (scratch / "catalog").string();
  for (const bool force : {false, true}) {
    std::vector<std::string> build = {"build", file, "-o", catalog};
    if (force) build.push_back("--force");
    const ToolRun built = RunTool(build);
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_EQ(built.err, "");
    const struct {
      const char* id;
      std::size_t properties;
    } expected[] = {{"NO-LIST", 0}, {"SHORT", 0}, {"TRAILING", 1}, {"WHOLE", 1}};
    for (const auto& [id, properties] : expected) {
      const ToolRun answered = RunTool({"--catalog", catalog, "category", id, "--json"});
      ASSERT_EQ(answered.status, 0) << id << ": " << answered.err;
      EXPECT_EQ(answered.err, "") << id;
      const json listed = json::parse(answered.out)["category"]["properties"];
      ASSERT_EQ(listed.size(), properties) << id;
      if (properties == 1) {
        EXPECT_EQ(listed[0]["id"], "P") << id;
        EXPECT_EQ(listed[0]["visibleInPP"], true) << id;
      }
    }
  }
}

struct UnholdableSource {
  const char* what;
  std::string text;
  std::string message;  // how the refusal begins, after "pevo-catalog: SOURCE"
};

void PrintTo(const UnholdableSource& source, std::ostream* out) { *out << source.what; }

// With a category that lists itself besides, which --force alone would let
// through.
std::string WithSelfListing(json category, json propertyStore = json::array()) {
  return Records({Dis("D", {"A"}), Cat("A", {"A"}), std::move(category)}, std::move(propertyStore)).dump(2);
}

// An authoring document with one chain of categories `depth` levels deep.
std::string NestedAuthoring(int depth) {
  json category = {{"code", "c"}};
  for (int level = depth - 1; level >= 1; --level)
    category = {{"code", "c"}, {"categories", json::array({std::move(category)})}};
  return json{{"format", "pevo-catalog-authoring/1"},
              {"disciplines", json::array({{{"code", "D"}, {"name", "D"}, {"categories", json::array({category})}}})}}
      .dump();
}

const UnholdableSource kUnholdableSources[] = {
    {"a property id of 41 bytes",
     WithSelfListing(Cat("E", {}, {{"1605", json::array({{{"property", std::string(41, 'p')}}})}})),
     ": error: expected at most 40 bytes of UTF-8, got 41 (record \"E\", /stores/category/2/attrs/1605/0/property)"},
    {"a value text of 257 bytes",
     WithSelfListing(Cat("E"),
                     {{{"class", "PRT"},
                       {"id", "P"},
                       {"attrs", {{"1604", json::array({{{"number", 1}, {"text", std::string(257, 't')}}})}}}}}),
     ": error: expected at most 256 bytes of UTF-8, got 257 (record \"P\", /stores/property/0/attrs/1604/0/text)"},
    {"a short out of range", WithSelfListing(Cat("E", {}, {{"1108", 40000}})),
     ": error: expected an integer from -32768 to 32767 (record \"E\", /stores/category/2/attrs/1108)"},
    {"an id given twice", WithSelfListing(Cat("A")),
     R"(: error: object id "A" of class CAT is also that of D/A (line 23) [D/A] (record "A", /stores/category/2/id))"},
    {"no JSON", R"({"format": )", ":1:11: error: not JSON: "},
    {"authoring categories nested 129 deep", NestedAuthoring(129), ": error: categories nested deeper than 128 levels"},
};

class ToolUnholdableSource : public ::testing::TestWithParam<UnholdableSource> {};

TEST_P(ToolUnholdableSource, IsRefusedWithForceToo) {
  const ScratchDirectory scratch;
  const std::string source = (scratch / "source.json").string();
  std::ofstream(source, std::ios::binary) << GetParam().text;
  const std::string catalog = (scratch / "catalog").string();
  const ToolRun refused = RunTool({"build", source, "-o", catalog, "--force"});
  EXPECT_EQ(refused.status, 1) << refused.err;
  EXPECT_NE(refused.err.find(GetParam().message), std::string::npos) << refused.err;
  EXPECT_TRUE(refused.err.starts_with("pevo-catalog: " + source)) << refused.err;
  EXPECT_TRUE(refused.err.ends_with("\nnothing was written\n")) << refused.err;
  EXPECT_EQ(refused.err.find("warning"), std::string::npos) << refused.err;
  EXPECT_FALSE(std::filesystem::exists(catalog));
}

INSTANTIATE_TEST_SUITE_P(Table, ToolUnholdableSource, ::testing::ValuesIn(kUnholdableSources), [](const auto& test) {
  std::string name;
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace pevo::catalog::test
