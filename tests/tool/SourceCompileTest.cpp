// What the record-level source compiler makes of documents it accepts: the
// byte layout of the entry forms, defaults and bounds, texts, record and
// attribute order; and the strict reading of source files.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "schema/StoreLayout.h"
#include "tests/support/ScratchDirectory.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"
#include "tools/pevo-catalog/recordsource/SourceDocumentFile.h"

namespace pevo::catalog {
namespace {

using Bytes = std::vector<std::uint8_t>;
using nlohmann::json;
using pevo::test::ScratchDirectory;

// The text's bytes come first and zeros fill the rest of the field: Text("P-MAT", 40) is 5 bytes
// and 35 zeros. A text as long as the field gets no NUL, and a longer one would be cut by the
// resize.
Bytes Text(const std::string& text, std::size_t size) {
  Bytes bytes(text.begin(), text.end());
  bytes.resize(size, 0);
  return bytes;
}

// Joins the fields in argument order. A bare {0x02, 0x01} in the list becomes two bytes, not two
// copies of 1, because a vector prefers its initializer-list constructor to the one taking count
// and value.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Searches in stored order and returns a reference into the record, so the compiled content has to
// outlive the result; the tests keep it in a local. An absent number throws, which fails the test,
// so a lookup also proves that the attribute was kept.
const qbase::AttributeValue& Attribute(const qbase::StoreRecord& record, short number) {
  for (const auto& [attribute, value] : record.attributes) {
    if (attribute == number) return value;
  }
  throw std::runtime_error("attribute " + std::to_string(number) + " absent");
}

TEST(SourceCompile, PropertyEntriesAreLaidOutWithTheirDefaults) {
  // The first entry sets all four words, the second leaves out everything optional, and the third
  // has an id of exactly 40 bytes.
  const auto content = CompileRecordSource(json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "category": [{"class": "CAT", "id": "C", "attrs": {"1605": [
      {"property": "P-MAT", "allowed": "1;3", "instance": 1, "visible": 0, "editable": 258, "nonBasic": 65535},
      {"property": "P-WIDTH"},
      {"property": "0123456789012345678901234567890123456789"}]}}]}})"));
  const std::string fullId = "0123456789012345678901234567890123456789";
  // Each entry takes 40 + 200 + 4 * 2 = 248 bytes. The words follow in the order instance,
  // visible, editable, nonBasic, low byte first: 258 is 0x0102 and becomes 2, 1. Left out, visible
  // defaults to 1 and the other three to 0.
  const Bytes expected = Concat({Text("P-MAT", 40),
                                 Text("1;3", 200),
                                 {1, 0, 0, 0, 2, 1, 0xFF, 0xFF},
                                 Text("P-WIDTH", 40),
                                 Text("", 200),
                                 {0, 0, 1, 0, 0, 0, 0, 0},
                                 Text(fullId, 40),
                                 Text("", 200),
                                 {0, 0, 1, 0, 0, 0, 0, 0}});
  EXPECT_EQ(std::get<Bytes>(Attribute(content[pevo::schema::kCategoryRecords].at(0), 1605)), expected);
}

TEST(SourceCompile, EnumerationEntriesAreLaidOutLittleEndian) {
  // The longest text that is accepted; one byte more is refused.
  const std::string fullText(256, 'x');
  const auto content = CompileRecordSource(json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "property": [{"class": "PRT", "id": "P", "attrs": {"1604": [
      {"number": -2, "text": "St\u00e4hl"}, {"number": 258, "text": ")" +
                                                       fullText + R"("}]}}]}})"));
  // The 256-byte text fills its field: no NUL is left.
  const Bytes expected = Concat({{0xFE, 0xFF}, Text("St\xC3\xA4hl", 256), {0x02, 0x01}, Text(fullText, 256)});
  // An entry is a signed 16-bit number and 256 bytes of text. -2 is stored in two's complement as
  // FE FF, and the a-umlaut takes two bytes of UTF-8, so that text has 6 bytes and 250 zeros.
  EXPECT_EQ(std::get<Bytes>(Attribute(content[pevo::schema::kPropertyRecords].at(0), 1604)), expected);
}

TEST(SourceCompile, HexOfEitherCaseAndEmptyForms) {
  // The hex form gives the attribute's bytes directly, without the entry layout: six digits make
  // three bytes.
  const auto content = CompileRecordSource(json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "category": [{"class": "CAT", "id": "C1", "attrs": {"1605": {"hex": "0aB1fF"}, "1603": [], "1503": ""}},
                 {"class": "CAT", "id": "C2", "attrs": {"1605": []}}]}})"));
  EXPECT_EQ(std::get<Bytes>(Attribute(content[pevo::schema::kCategoryRecords].at(0), 1605)), (Bytes{0x0A, 0xB1, 0xFF}));
  // An empty array or text still yields an attribute with an empty value. Were it dropped,
  // Attribute would throw here.
  EXPECT_TRUE(
      std::get<std::vector<std::wstring>>(Attribute(content[pevo::schema::kCategoryRecords].at(0), 1603)).empty());
  EXPECT_EQ(std::get<std::wstring>(Attribute(content[pevo::schema::kCategoryRecords].at(0), 1503)), L"");
  EXPECT_TRUE(std::get<Bytes>(Attribute(content[pevo::schema::kCategoryRecords].at(1), 1605)).empty());
}

TEST(SourceCompile, TextsBecomeWideStringsAndMissingStoresEmpty) {
  const auto content = CompileRecordSource(json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "mapping": [{"class": "PUM", "id": "U-\u6c34", "attrs": {"1509": "m\u00b2 \ud83d\ude00", "1111": -32768}},
                {"class": "PMD", "id": "M", "attrs": {"1509": "c", "1110": 1, "1100": 0, "1507": "n"}}]}})"));
  // Has to stop the test on failure, since the lines below index both records.
  ASSERT_EQ(content[pevo::schema::kMappingRecords].size(), 2u);
  const qbase::StoreRecord& unit = content[pevo::schema::kMappingRecords][0];
  EXPECT_EQ(unit.recordClass, "PUM");
  EXPECT_EQ(unit.objectId, L"U-\u6C34");
  EXPECT_EQ(std::get<std::wstring>(Attribute(unit, 1509)), L"m\u00B2 \U0001F600");
  EXPECT_EQ(std::get<short>(Attribute(unit, 1111)), -32768);
  EXPECT_EQ(content[pevo::schema::kMappingRecords][1].attributes.size(), 4u);
  // Stores that the document does not name are still there to index, with no records.
  EXPECT_TRUE(content[pevo::schema::kCategoryRecords].empty());
  EXPECT_TRUE(content[pevo::schema::kPropertyRecords].empty());
}

// An id has to be unique only within one class of one store. Records without attributes are
// accepted too.
TEST(SourceCompile, AnObjectIdMayRepeatInAnotherClassOrStore) {
  const auto content = CompileRecordSource(json::parse(R"({"format": "pevo-catalog/1", "stores": {
    "category": [{"class": "CAT", "id": "X", "attrs": {}}, {"class": "DIS", "id": "X", "attrs": {}}],
    "property": [{"class": "CAT", "id": "X", "attrs": {}}]}})"));
  EXPECT_EQ(content[pevo::schema::kCategoryRecords].size(), 2u);
  EXPECT_EQ(content[pevo::schema::kPropertyRecords].size(), 1u);
}

class SourceFile : public ::testing::Test {
protected:
  // The temporary stream is closed at the end of the statement, so the text is complete on disk
  // before a reader opens it. A second call replaces the first text.
  std::filesystem::path Write(const std::string& text) {
    std::ofstream(m_path, std::ios::binary) << text;
    return m_path;
  }

  // Turns the outcome into a string, so that a table of expectations can compare acceptance and
  // refusal alike. Only SourceError counts as a refusal; another exception escapes and fails the
  // test.
  static std::string Refusal(const std::filesystem::path& path) {
    try {
      ReadSourceDocument(path);
    } catch (const SourceError& error) {
      return error.what();
    }
    return "accepted";
  }

  // Declared before m_path, which is initialised from it.
  const ScratchDirectory m_directory;
  const std::filesystem::path m_path = m_directory / "source.json";
};

TEST_F(SourceFile, ARepeatedMemberIsRefusedAtItsPlace) {
  const std::string file = m_path.string() + ": ";
  // The place is that of the second 1503, in the record at index 1. A plain json::parse would keep
  // one of the two values without complaint.
  EXPECT_EQ(Refusal(Write(R"({"format": "pevo-catalog/1", "stores": {"category": [
      {"class": "CAT", "id": "A", "attrs": {}},
      {"class": "CAT", "id": "B", "attrs": {"1503": "x", "1605": [], "1503": "y"}}]}})")),
            file + "stores.category[1].attrs.1503: duplicate member");
  // The repetition is reported although neither value is a known format: the reader looks at
  // members, not at their meaning.
  EXPECT_EQ(Refusal(Write(R"({"format": "a", "format": "b"})")), file + "format: duplicate member");
  // The same name in sibling objects is no repetition.
  EXPECT_EQ(Refusal(Write(R"([{"a": 1}, {"a": 2}, [[{"a": {"a": 3}}]]])")), "accepted");
}

TEST_F(SourceFile, TheDocumentIsReadAsTheJsonParserReadsIt) {
  const std::string text = R"({"a": [null, true, false, 0, -7, 18446744073709551615, 2.5, -1e-300, "", "t\u00e9xt"],
    "b": {}, "c": [], "d": [[[{}], {"e": {"f": [1, {"g": null}]}}]], "": {"": ""}})";
  Write(text);
  // The plain parser serves as the reference, over integers up to the largest unsigned 64-bit
  // value, fractions, empty containers and empty member names.
  EXPECT_EQ(ReadSourceDocument(m_path), nlohmann::json::parse(text));
}

TEST_F(SourceFile, NestingIsRefusedAtTheFirstContainerTooDeep) {
  const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_EQ(Refusal(Write(nested(kMaxSourceDepth))), "accepted");
  std::string place;
  // The outermost array has the empty place and each level below adds one [0], so the 401st
  // container lies at 400 of them.
  for (std::size_t i = 0; i < kMaxSourceDepth; ++i) place += "[0]";
  EXPECT_EQ(Refusal(Write(nested(kMaxSourceDepth + 1))),
            m_path.string() + ": " + place + ": nested deeper than 400 levels");
  // The two objects and the category array are levels 1 to 3, so the 398 nested arrays reach level
  // 401. The last of them is 397 steps below category[1], hence kMaxSourceDepth - 3 repeats of the
  // three characters "[0]".
  EXPECT_EQ(Refusal(Write(R"({"stores": {"category": [1, )" + nested(kMaxSourceDepth - 2) + "]}}")),
            m_path.string() + ": stores.category[1]" + place.substr(0, 3 * (kMaxSourceDepth - 3)) +
                ": nested deeper than 400 levels");
}

TEST_F(SourceFile, TextThatIsNotJsonIsRefusedWithItsPosition) {
  const std::string message = Refusal(Write("{\"format\": \"pevo-catalog/1\",\n  \"stores\": {,}}"));
  // A find that may match only at offset 0 tests the start of the message; the rest is the
  // parser's own wording.
  EXPECT_EQ(message.rfind(m_path.string() + ": not JSON: parse error at line 2", 0), 0u) << message;
  EXPECT_NE(Refusal(m_path.string() + ".absent").find("cannot be read"), std::string::npos);
}

// The text is well-formed JSON, but a double ends near 1.8e308. The parser reports this as another
// kind of error than bad syntax, and the reader has to turn both into a SourceError.
TEST_F(SourceFile, NumberBeyondTheRangeOfADoubleIsRefusedAsNotJson) {
  const std::string message = Refusal(Write("5e982"));
  EXPECT_EQ(message.rfind(m_path.string() + ": not JSON: number overflow", 0), 0u) << message;
}

}  // namespace
}  // namespace pevo::catalog
