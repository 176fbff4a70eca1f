// The category record reader, reached through GetCategoryInfo: attributes,
// mapping record, sub-category tree, property entries, value-list
// narrowing, and the guards against cycles and runaway depth.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/query/QueryFixture.h"

namespace pevo::test {
namespace {

using nlohmann::json;

// The function name that the warnings about cycles and about depth must both carry.
constexpr const char* kReaderFunction = "MepCategoryQbaseUtil::read_category_att";

// The tree as text: id#order(child,child...), children in key order.
std::wstring Describe(const IPevoCategoryInfo& category) {
  // Children are listed by key, not in the order they were read, so the number after # is what
  // shows a child's place in its parent's list. A leaf has no parentheses: X#0(Y#1) is X with the
  // one child Y, second in the list.
  std::wstring text = category.GetId() + L"#" + std::to_wstring(category.GetOrder());
  const auto children = category.GetCategoryInfoList();
  if (children.empty()) return text;
  text += L"(";
  for (auto it = children.begin(); it != children.end(); ++it) {
    if (it != children.begin()) text += L",";
    text += Describe(*it->second);
  }
  return text + L")";
}

// The reference points into the tree, so the caller must keep the root alive while using it. A
// missing child throws, which fails the test at once instead of leading to a null dereference.
const IPevoCategoryInfo& Child(const IPevoCategoryInfo& category, const wchar_t* id) {
  const auto children = category.GetCategoryInfoList();
  const auto found = children.find(id);
  if (found == children.end()) throw std::runtime_error("no such child");
  return *found->second;
}

// Gives the property as this category holds it, with the order, flags and values of its own entry.
// The category must outlive the reference.
const IPevoPropertyInfo& PropertyOf(const IPevoCategoryInfo& category, const wchar_t* id) {
  const auto properties = category.GetPropertyInfoList();
  const auto found = properties.find(id);
  if (found == properties.end()) throw std::runtime_error("no such property");
  return *found->second;
}

// Makes the same shape as the records in the JSON literals, for tests that compute ids or
// attributes. The attribute numbers are string keys here too.
json Record(const char* recordClass, const std::string& id, json attrs) {
  return json{{"class", recordClass}, {"id", id}, {"attrs", std::move(attrs)}};
}

class CategoryReaderTest : public QueryTest {
protected:
  // Checks the result and the out argument without ending the test, since a fatal gtest assertion
  // cannot be used in a function that returns a value. The returned owner holds the whole tree and
  // must outlive the references that Child and PropertyOf give.
  dral::OwnerPtr<IPevoCategoryInfo> Read(const wchar_t* id, bool expected = true) {
    dral::OwnerPtr<IPevoCategoryInfo> category;
    EXPECT_EQ(Service().GetCategoryInfo(id, category), expected) << id;
    EXPECT_TRUE(category) << id;
    return category;
  }
};

TEST_F(CategoryReaderTest, ReadsAttributesMappingAndTheTreeDepthFirst) {
  // ROOT lists an id without a record between two real ones, and B brings a third level. Each
  // level lists a property of its own, so one that landed in the wrong category would show. M2
  // names ROOT a second time and must not win over M1.
  Build(R"({
    "category": [
      {"class": "CAT", "id": "ROOT", "attrs": {"1600": "R-CODE", "1500": "Root desc", "1503": "Root", "1109": 1,
        "1603": ["A", "MISSING", "B"], "1605": [{"property": "P-ROOT"}]}},
      {"class": "CAT", "id": "A", "attrs": {"1500": "Only desc", "1108": 2}},
      {"class": "CAT", "id": "B", "attrs": {"1108": 1, "1109": 0, "1603": ["B1"], "1605": [{"property": "P-B"}]}},
      {"class": "CAT", "id": "B1", "attrs": {"1503": "Leaf", "1605": [{"property": "P-B1"}]}}
    ],
    "property": [
      {"class": "PRT", "id": "P-ROOT", "attrs": {"1503": "root property"}},
      {"class": "PRT", "id": "P-B", "attrs": {"1503": "b property"}},
      {"class": "PRT", "id": "P-B1", "attrs": {"1503": "leaf property"}}
    ],
    "mapping": [
      {"class": "PMD", "id": "M1", "attrs": {"1508": "ROOT", "1507": "RootMapped", "1509": "RootStd"}},
      {"class": "PMD", "id": "M2", "attrs": {"1508": "ROOT", "1507": "Later", "1509": "Later"}}
    ]
  })");
  const auto root = Read(L"ROOT");
  EXPECT_EQ(Describe(*root), L"ROOT#0(A#0,B#2(B1#0))");  // the missing record's index still counts
  EXPECT_EQ(root->GetCode(), L"R-CODE");
  EXPECT_EQ(root->GetName(), L"Root");
  EXPECT_EQ(root->GetDesc(), L"Root desc");
  EXPECT_EQ(root->GetMappedId(), L"RootMapped");
  EXPECT_EQ(root->GetStandardCode(), L"RootStd");
  EXPECT_EQ(root->GetParentId(), L"");
  EXPECT_TRUE(root->GetTechnicalCurve());  // absent 1108 means true
  // The two flags differ when absent. ROOT has 1109 as 1 and gets true; A leaves it out and B has
  // 0, and both get false, whereas an absent 1108 gives true.
  EXPECT_TRUE(root->GetComputeSpecification());
  // Properties come from each category's own record, read after its sub-tree.
  EXPECT_EQ(KeysOf(root->GetPropertyInfoList()), std::vector<std::wstring>{L"P-ROOT"});

  const IPevoCategoryInfo& a = Child(*root, L"A");
  // A has a 1500 text but no 1503, and its name falls back to the 1500 text.
  EXPECT_EQ(a.GetName(), L"Only desc");
  EXPECT_EQ(a.GetDesc(), L"Only desc");
  EXPECT_FALSE(a.GetTechnicalCurve());  // 2 is not 1
  EXPECT_FALSE(a.GetComputeSpecification());
  // No mapping record names A, which leaves the field empty and is no failure.
  EXPECT_EQ(a.GetMappedId(), L"");
  EXPECT_EQ(a.GetCode(), L"");

  const IPevoCategoryInfo& b = Child(*root, L"B");
  EXPECT_TRUE(b.GetTechnicalCurve());
  EXPECT_FALSE(b.GetComputeSpecification());
  EXPECT_EQ(KeysOf(b.GetPropertyInfoList()), std::vector<std::wstring>{L"P-B"});
  EXPECT_EQ(KeysOf(Child(b, L"B1").GetPropertyInfoList()), std::vector<std::wstring>{L"P-B1"});
  // The sub-category without a record is passed over silently.
  EXPECT_TRUE(warnings.Take().empty());
}

TEST_F(CategoryReaderTest, PropertyEntriesGiveOrderFlagsAndNarrowedValueList) {
  // The entries have the indexes 0 to 3: P-LIST, an id without a record, P-TEXT, and P-LIST again
  // with other flags. Both properties have three values and a shorter allowed list, so only the
  // 1518 text decides which of them is narrowed.
  Build(R"({
    "category": [
      {"class": "CAT", "id": "C", "attrs": {"1605": [
        {"property": "P-LIST", "allowed": "3;1", "instance": 256, "visible": 0, "editable": 1, "nonBasic": 0},
        {"property": "P-MISSING"},
        {"property": "P-TEXT", "allowed": "1", "nonBasic": 1},
        {"property": "P-LIST", "allowed": "", "instance": 0, "visible": 1}
      ]}}
    ],
    "property": [
      {"class": "PRT", "id": "P-LIST", "attrs": {"1518": "ValueList",
        "1604": [{"number": 1, "text": "red"}, {"number": 2, "text": "green"}, {"number": 3, "text": "blue"}]}},
      {"class": "PRT", "id": "P-TEXT", "attrs": {"1518": "Text",
        "1604": [{"number": 1, "text": "a"}, {"number": 2, "text": "b"}, {"number": 3, "text": "c"}]}}
    ],
    "mapping": [
      {"class": "PMD", "id": "M1", "attrs": {"1508": "P-LIST", "1509": "V-RED", "1110": 1, "1111": 1}},
      {"class": "PMD", "id": "M2", "attrs": {"1508": "P-LIST", "1509": "V-GREEN", "1110": 1, "1111": 2}}
    ]
  })");
  const auto category = Read(L"C");
  EXPECT_EQ(KeysOf(category->GetPropertyInfoList()), (std::vector<std::wstring>{L"P-LIST", L"P-TEXT"}));

  const IPevoPropertyInfo& list = PropertyOf(*category, L"P-LIST");
  EXPECT_EQ(list.GetOrder(), 0);  // the first entry stays; its duplicate is dropped
  // "3;1" has two items against three values, so it narrows: 2 goes, and the order of the items
  // does not matter.
  EXPECT_EQ(list.GetEnumValueList(), (std::map<int, std::wstring>{{1, L"red"}, {3, L"blue"}}));
  // The standard codes of the values are not narrowed.
  EXPECT_EQ(list.GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"V-GREEN", 2}, {L"V-RED", 1}}));
  EXPECT_TRUE(list.IsInstanceParam());  // 256: only the low byte is zero
  EXPECT_FALSE(list.IsVisibleInPP());
  EXPECT_TRUE(list.IsEditableInPP());
  // The stored flag has the opposite sense: nonBasic 0 gives a basic property, and the 1 of P-TEXT
  // one that is not.
  EXPECT_TRUE(list.IsBasicProperty());

  const IPevoPropertyInfo& text = PropertyOf(*category, L"P-TEXT");
  // The entry before it was dropped, but its index still counts, so the order may have gaps.
  EXPECT_EQ(text.GetOrder(), 2);
  EXPECT_EQ(text.GetEnumValueList().size(), 3u);  // not a value list: never narrowed
  // This entry leaves out instance, visible and editable; it comes out visible, but neither an
  // instance parameter nor editable.
  EXPECT_FALSE(text.IsInstanceParam());
  EXPECT_TRUE(text.IsVisibleInPP());
  EXPECT_FALSE(text.IsEditableInPP());
  EXPECT_FALSE(text.IsBasicProperty());
}

TEST_F(CategoryReaderTest, AllowedValuesNarrowTheValueList) {
  // The rows follow two rules. The list narrows only if it has fewer items than the enumeration
  // has entries, and only if at least one item matches. "1;1" has two items, fewer than three, and
  // leaves {1}; "1;1;1" has three and changes nothing. An item is compared by its low 16 bits:
  // -65535 + 65536 = 1, so "-65535" leaves {1}.
  const struct {
    const char* allowed;
    std::vector<int> keys;  // the enumeration {1, 2, 3} afterwards
  } cases[] = {
      {"3;1", {1, 3}},
      {"1;1", {1}},
      {";;3;;5;", {3}},      // empty items are no items
      {"1;2;3", {1, 2, 3}},  // not fewer items than entries
      {"1;1;1", {1, 2, 3}},  // duplicates count
      {"7;8", {1, 2, 3}},    // nothing matches: left whole
      {"", {1, 2, 3}},
      {"65539", {3}},  // 2^16 + 3 keeps its low 16 bits
      {"-65535", {1}},
      {" \t+2", {2}},             // leading white space and one sign
      {"2abc", {2}},              // the number ends at the first non-digit
      {"x;y;z;2", {2}},           // items without a leading digit do not count
      {"4294967299", {1, 2, 3}},  // outside 32 bits: no item (its low bits would be 3)
      {"-2147483648;2", {2}},     // the 32-bit minimum is an item (low bits 0, no match)
      {"--1;+-2;2", {2}},
  };
  json categories = json::array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // Each row becomes a category N0, N1 and so on with a single entry, all for the same property,
    // so one catalogue serves the whole table.
    json entry = {{"property", "P-LIST"}, {"allowed", cases[i].allowed}};
    categories.push_back(Record("CAT", "N" + std::to_string(i), {{"1605", json::array({entry})}}));
  }
  json stores = json::parse(R"({"property": [{"class": "PRT", "id": "P-LIST", "attrs": {"1518": "ValueList",
      "1604": [{"number": 1, "text": "red"}, {"number": 2, "text": "green"}, {"number": 3, "text": "blue"}]}}]})");
  stores["category"] = categories;
  Build(stores);

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The temporary string lives until the end of the full expression, so its pointer stays valid
    // for the whole call.
    const auto category = Read((L"N" + std::to_wstring(i)).c_str());
    const auto properties = category->GetPropertyInfoList();
    // Must be fatal, because the next line dereferences the first property.
    ASSERT_EQ(properties.size(), 1u) << cases[i].allowed;
    EXPECT_EQ(KeysOf(properties.begin()->second->GetEnumValueList()), cases[i].keys) << cases[i].allowed;
  }
}

// A tree read meets one property in many categories: each category gets
// its own copy, narrowed and flagged as that category lists it.
TEST_F(CategoryReaderTest, APropertySharedAlongTheTreeIsNarrowedForEachCategory) {
  // P-LIST stands at index 0 in C, 1 in D and 0 in E, behind or before an id without a record. C
  // allows one value, D two, and E gives no list and keeps all three.
  Build(R"({
    "category": [
      {"class": "CAT", "id": "C", "attrs": {"1603": ["D"],
        "1605": [{"property": "P-LIST", "allowed": "1", "visible": 0}, {"property": "P-MISSING"}]}},
      {"class": "CAT", "id": "D", "attrs": {"1603": ["E"],
        "1605": [{"property": "P-MISSING"}, {"property": "P-LIST", "allowed": "2;3", "visible": 1}]}},
      {"class": "CAT", "id": "E", "attrs": {"1605": [{"property": "P-LIST"}]}}
    ],
    "property": [
      {"class": "PRT", "id": "P-LIST", "attrs": {"1518": "ValueList", "1503": "colour",
        "1604": [{"number": 1, "text": "red"}, {"number": 2, "text": "green"}, {"number": 3, "text": "blue"}]}}
    ],
    "mapping": [
      {"class": "PMD", "id": "M0", "attrs": {"1508": "P-LIST", "1509": "P-STD", "1110": 0}},
      {"class": "PMD", "id": "M1", "attrs": {"1508": "P-LIST", "1509": "V-RED", "1110": 1, "1111": 1}}
    ]
  })");
  const auto c = Read(L"C");
  const IPevoCategoryInfo& d = Child(*c, L"D");
  const IPevoCategoryInfo& e = Child(d, L"E");
  const struct {
    const IPevoCategoryInfo* category;
    int order;
    bool visible;
    std::vector<int> keys;
  } expected[] = {{c.get(), 0, false, {1}}, {&d, 1, true, {2, 3}}, {&e, 0, true, {1, 2, 3}}};
  // The checks run after the whole tree has been read. Were the copies shared, the narrowing or
  // flags of one category would show in another, for instance E's three values cut down to C's
  // one.
  for (const auto& x : expected) {
    EXPECT_EQ(KeysOf(x.category->GetPropertyInfoList()), std::vector<std::wstring>{L"P-LIST"}) << x.category->GetId();
    const IPevoPropertyInfo& list = PropertyOf(*x.category, L"P-LIST");
    EXPECT_EQ(list.GetOrder(), x.order) << x.category->GetId();
    EXPECT_EQ(list.IsVisibleInPP(), x.visible) << x.category->GetId();
    EXPECT_EQ(KeysOf(list.GetEnumValueList()), x.keys) << x.category->GetId();
    EXPECT_EQ(list.GetName(), L"colour");
    // M0 has 1110 as 0 and gives the code of the property itself; M1 has it as 1 and gives the
    // code of value 1. D no longer holds value 1 but keeps its code.
    EXPECT_EQ(list.GetStandardCode(), L"P-STD");
    EXPECT_EQ(list.GetEnumValueStandardCodeList(), (std::map<std::wstring, int>{{L"V-RED", 1}}));
  }
}

TEST_F(CategoryReaderTest, PropertyArrayReadsWholeEntriesOnly) {
  // A 40-byte id without a NUL, then a second entry, then 4 stray bytes.
  const std::string longId(40, 'L');
  std::vector<std::uint8_t> bytes = PropertyEntryBytes(longId, "");
  const auto second = PropertyEntryBytes("P2", "");
  bytes.insert(bytes.end(), second.begin(), second.end());
  // The stray bytes spell the start of an entry for P3, which has a record of its own below. A
  // reader that took the partial entry would therefore give a third property.
  bytes.insert(bytes.end(), {'P', '3', 0, 0});
  // Two entries of 248 bytes and 4 stray bytes; this fails first if the helper's entry size
  // changes.
  ASSERT_EQ(bytes.size(), 500u);
  json category = Record("CAT", "C", json::object());
  // Gives the attribute as raw bytes, since the entry form used elsewhere cannot express an
  // incomplete entry.
  category["attrs"]["1605"]["hex"] = Hex(bytes);
  json stores;
  stores["category"] = json::array({category});
  stores["property"] = json::array({Record("PRT", longId, json::object()), Record("PRT", "P2", json::object()),
                                    Record("PRT", "P3", json::object())});
  Build(stores);

  const auto read = Read(L"C");
  const auto properties = read->GetPropertyInfoList();
  // The first id fills its field, so it has to end at 40 characters by the width of the field and
  // not by a NUL.
  EXPECT_EQ(KeysOf(properties), (std::vector<std::wstring>{std::wstring(40, L'L'), L"P2"}));
  EXPECT_EQ(properties.at(L"P2")->GetOrder(), 1);
}

TEST_F(CategoryReaderTest, HostileByteArraysAreReadWithinBounds) {
  // Random property entries (some naming a real property) and random
  // enumeration entries: texts without NUL, invalid UTF-8, stray bytes.
  std::mt19937 random(20201031);
  std::uniform_int_distribution<int> byte(0, 255);
  const auto randomBytes = [&](std::size_t n) {
    std::vector<std::uint8_t> bytes(n);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(byte(random));
    return bytes;
  };
  json categories = json::array();
  // The lengths lie around the entry size of 248: less than one entry, exactly one, one byte over,
  // two entries with 13 stray bytes, and six whole entries.
  const std::size_t lengths[] = {1, 247, 248, 249, 496 + 13, 248 * 6};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    std::vector<std::uint8_t> bytes = randomBytes(lengths[i]);
    // Steps over two entries at a time, so every other one names the real property: in the 1488
    // bytes those at 0, 496 and 992. The ten bytes copied include the literal's NUL, which ends
    // the id before the random bytes that follow.
    for (std::size_t at = 0; at + 248 <= bytes.size(); at += 496)
      std::copy_n("P-HOSTILE", 10, bytes.begin() + static_cast<std::ptrdiff_t>(at));
    json category = Record("CAT", "H" + std::to_string(i), json::object());
    category["attrs"]["1605"]["hex"] = Hex(bytes);
    categories.push_back(category);
  }
  json property = Record("PRT", "P-HOSTILE", {{"1518", "ValueList"}});
  // Five whole enumeration entries and 100 stray bytes, hence at most five values below; entries
  // with equal numbers would leave fewer.
  property["attrs"]["1604"]["hex"] = Hex(randomBytes(258 * 5 + 100));
  json stores;
  stores["category"] = categories;
  stores["property"] = json::array({property});
  Build(stores);

  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const auto category = Read((L"H" + std::to_wstring(i)).c_str());
    const auto properties = category->GetPropertyInfoList();
    EXPECT_LE(properties.size(), 1u);
    // The first entry names the property whenever it is whole, and further entries for it are
    // dropped as duplicates. So 248 bytes or more give exactly one property, and 1 or 247 bytes
    // give none.
    EXPECT_EQ(properties.size(), lengths[i] >= 248 ? 1u : 0u) << lengths[i];
    for (const auto& [id, p] : properties) EXPECT_LE(p->GetEnumValueList().size(), 5u);
  }
}

TEST_F(CategoryReaderTest, SubCategoryOnItsReadPathIsLeftOutWithAWarning) {
  Build(R"({"category": [
    {"class": "CAT", "id": "X", "attrs": {"1603": ["X", "Y"]}},
    {"class": "CAT", "id": "Y", "attrs": {}},
    {"class": "CAT", "id": "P", "attrs": {"1603": ["Q"]}},
    {"class": "CAT", "id": "Q", "attrs": {"1603": ["P", "R"]}},
    {"class": "CAT", "id": "R", "attrs": {}},
    {"class": "CAT", "id": "TOP", "attrs": {"1603": ["S1", "S2"]}},
    {"class": "CAT", "id": "S1", "attrs": {"1603": ["SHARED"]}},
    {"class": "CAT", "id": "S2", "attrs": {"1603": ["SHARED"]}},
    {"class": "CAT", "id": "SHARED", "attrs": {}}
  ]})");
  // A sub-category left out still uses up its index: X lists itself first, so Y keeps order 1. The
  // guard looks at the path from the root and not at all categories seen, which is why SHARED may
  // stand under both S1 and S2.
  const struct {
    const wchar_t* id;
    const wchar_t* tree;
    std::size_t warnings;
  } cases[] = {
      {L"X", L"X#0(Y#1)", 1},                                // lists itself
      {L"P", L"P#0(Q#0(R#1))", 1},                           // Q lists its parent
      {L"Q", L"Q#0(P#0,R#1)", 1},                            // the same cycle entered from Q
      {L"TOP", L"TOP#0(S1#0(SHARED#0),S2#1(SHARED#0))", 0},  // sharing is no cycle
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Describe(*Read(c.id)), c.tree);
    // Taking the warnings also empties the collection, so it is done once per case to keep the
    // counts apart.
    const auto taken = warnings.Take();
    ASSERT_EQ(taken.size(), c.warnings) << c.id;
    for (const auto& w : taken) {
      EXPECT_EQ(w.function, kReaderFunction);
      EXPECT_EQ(w.message, L"subCategory is the category itself or one of its ancestors");
      EXPECT_FALSE(w.tag.empty());
      EXPECT_FALSE(w.date.empty());
    }
  }
}

// Counts the category itself, so a leaf has depth 1. It follows only the first child, which gives
// the full depth only for chains like the one below.
std::size_t DepthOf(const IPevoCategoryInfo& category) {
  const auto children = category.GetCategoryInfoList();
  return 1 + (children.empty() ? 0 : DepthOf(*children.begin()->second));
}

TEST_F(CategoryReaderTest, TreeIsCutBelowLevel128) {
  // Two levels more than are read, so starting at L1 cuts the chain, while starting at L3 fits
  // exactly: 130 - 3 + 1 = 128.
  constexpr int kChain = 130;
  json categories = json::array();
  for (int i = 1; i <= kChain; ++i) {
    json attrs = json::object();
    // The last category lists nothing, so the chain ends there and a start near its end sees no
    // missing record.
    if (i < kChain) attrs["1603"] = json::array({"L" + std::to_string(i + 1)});
    categories.push_back(Record("CAT", "L" + std::to_string(i), attrs));
  }
  categories.push_back(Record("DIS", "D", {{"1600", "DEEP"}, {"1503", "Deep"}, {"1603", json::array({"L1"})}}));
  json stores;
  stores["category"] = categories;
  Build(stores);

  // From L1 the tree stops at L128, and L129 is left out with one warning. L130 adds none, because
  // the reader never gets to it. From L100 there are 130 - 100 + 1 = 31 levels.
  const struct {
    const wchar_t* start;
    std::size_t depth;
    std::size_t warnings;
  } cases[] = {{L"L1", 128, 1}, {L"L3", 128, 0}, {L"L100", 31, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(DepthOf(*Read(c.start)), c.depth) << c.start;
    const auto taken = warnings.Take();
    ASSERT_EQ(taken.size(), c.warnings) << c.start;
    for (const auto& w : taken) {
      EXPECT_EQ(w.function, kReaderFunction);
      EXPECT_EQ(w.message, L"subCategory is deeper than 128 levels");
    }
  }

  // A discipline's top-level category is level 1 as well.
  dral::OwnerPtr<IPevoDisciplineInfo> discipline;
  ASSERT_TRUE(Service().GetDisciplineInfo(L"DEEP", discipline));
  const auto top = discipline->GetCategoryInfoList();
  ASSERT_EQ(top.size(), 1u);
  // The same depth as reading L1 directly: the discipline above it does not use up a level.
  EXPECT_EQ(DepthOf(*top.begin()->second), 128u);
  EXPECT_EQ(warnings.Take().size(), 1u);
}

}  // namespace
}  // namespace pevo::test
