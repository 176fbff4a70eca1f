// Every refusal of the record-level source compiler names the place of the
// fault; one table, one document per fault.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

// One row of the table: a document with a fault and the message it must produce. The label
// identifies the row in failure output and, with its punctuation replaced, in the test's name.
struct Refusal {
  const char* what;
  std::string document;
  std::string message;  // expected start of the message
};

// GoogleTest finds this overload through the namespace of Refusal, so it must stay beside the
// type. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.what; }

// The innermost wrapper, which supplies a valid format field and the braces. The helpers below
// build on one another, so a row spells out just the part that is at fault. The argument is the
// inside of the stores object and may name any store, even an unknown one.
std::string WithStores(const std::string& stores) {
  return R"({"format": "pevo-catalog/1", "stores": {)" + stores + "}}";
}
std::string Category(const std::string& records) { return WithStores(R"("category": [)" + records + "]"); }
// Puts the attributes into a single, otherwise complete CAT record. Being the first in its store,
// it gives messages that begin with stores.category[0].attrs.
std::string CatAttrs(const std::string& attrs) {
  return Category(R"({"class": "CAT", "id": "C", "attrs": {)" + attrs + "}}");
}
// The same for a PRT record, which lives in the property store, so its messages begin with
// stores.property[0].attrs.
std::string PrtAttrs(const std::string& attrs) {
  return WithStores(R"("property": [{"class": "PRT", "id": "P", "attrs": {)" + attrs + "}}]");
}
// Wraps the fields as the one entry of attribute 1605. An allowed field alone becomes a 1605 array
// with one object in it, and the missing property is then reported at
// stores.category[0].attrs.1605[0].
std::string PropertyEntry(const std::string& fields) { return CatAttrs(R"("1605": [{)" + fields + "}]"); }
// The counterpart for attribute 1604 of a PRT record, again with one entry, so faults inside it
// are placed at 1604[0].
std::string EnumEntry(const std::string& fields) { return PrtAttrs(R"("1604": [{)" + fields + "}]"); }

// This text and the next two are each one byte over the limit their messages name: 40, 200 and
// 256. They must stay above the table, because objects in one file are initialised in order and
// the table's rows are built from them.
const std::string k41Bytes(41, 'p');
const std::string k201Bytes(201, 'a');
const std::string k257Bytes(257, 't');
// 14 characters of three bytes each: 42 bytes, over the 40-byte field.
const std::string kEuros14 = [] {
  std::string text;
  // The three bytes are one euro sign. Fourteen of them would pass a limit of 40 if characters
  // were counted; in bytes, 13 signs make 39 and fit, while 14 make 42 and do not.
  for (int i = 0; i < 14; ++i) text += "\xE2\x82\xAC";
  return text;
}();

// Number limits are tested with the first value outside the range, such as 32768 and -32769 for a
// short. The value 18446744073709551615 is too large for a signed 64-bit integer, and its expected
// message leaves the range out. In the duplicate row the ids are C for CAT, DIS and CAT: the
// second record is accepted because ids are unique per class, so the third is reported. In raw
// strings a backslash-u0000 reaches the JSON parser as an escape.
const Refusal kRefusals[] = {
    // The document and its stores.
    {"not an object", "[]", "document: expected an object"},
    {"no format", R"({"stores": {}})", "document: missing required field \"format\""},
    {"other format", R"({"format": "pevo-catalog/2", "stores": {}})", "format: expected \"pevo-catalog/1\""},
    {"format not text", R"({"format": 1, "stores": {}})", "format: expected a string"},
    {"no stores", R"({"format": "pevo-catalog/1"})", "document: missing required field \"stores\""},
    {"unknown top field", R"({"format": "pevo-catalog/1", "stores": {}, "note": 1})", "note: unknown field"},
    {"unknown store", WithStores(R"("units": [])"), "stores.units: unknown field"},
    {"store not an array", WithStores(R"("mapping": {})"), "stores.mapping: expected an array"},
    // Records.
    {"record not an object", Category("[]"), "stores.category[0]: expected an object"},
    {"no class", Category(R"({"id": "C", "attrs": {}})"), "stores.category[0]: missing required field \"class\""},
    {"no id", Category(R"({"class": "CAT", "attrs": {}})"), "stores.category[0]: missing required field \"id\""},
    {"no attrs", Category(R"({"class": "CAT", "id": "C"})"), "stores.category[0]: missing required field \"attrs\""},
    {"unknown record field", Category(R"({"class": "CAT", "id": "C", "attrs": {}, "x": 0})"),
     "stores.category[0].x: unknown field"},
    {"unknown class", Category(R"({"class": "cat", "id": "C", "attrs": {}})"),
     "stores.category[0].class: unknown record class \"cat\""},
    {"empty id", Category(R"({"class": "CAT", "id": "", "attrs": {}})"),
     "stores.category[0].id: expected a non-empty object id"},
    {"id not text", Category(R"({"class": "CAT", "id": 7, "attrs": {}})"), "stores.category[0].id: expected a string"},
    {"NUL in id", Category(R"({"class": "CAT", "id": "a\u0000", "attrs": {}})"),
     "stores.category[0].id: text contains U+0000"},
    {"attrs not an object", Category(R"({"class": "CAT", "id": "C", "attrs": []})"),
     "stores.category[0].attrs: expected an object"},
    {"duplicate id in a class",
     Category(R"({"class": "CAT", "id": "C", "attrs": {}}, {"class": "DIS", "id": "C", "attrs": {}},
                 {"class": "CAT", "id": "C", "attrs": {}})"),
     "stores.category[2].id: object id \"C\" of class CAT is also that of stores.category[0]"},
    // Attribute numbers and the dictionary.
    {"attribute not a number", CatAttrs(R"("name": "x")"),
     "stores.category[0].attrs.name: expected an attribute number"},
    {"attribute with a leading zero", CatAttrs(R"("01503": "x")"),
     "stores.category[0].attrs.01503: expected an attribute number"},
    {"negative attribute", CatAttrs(R"("-1": "x")"), "stores.category[0].attrs.-1: expected an attribute number"},
    {"attribute beyond 16 bits", CatAttrs(R"("99999": "x")"),
     "stores.category[0].attrs.99999: expected an attribute number"},
    {"attribute of another class", PrtAttrs(R"("1108": 1)"),
     "stores.property[0].attrs.1108: attribute 1108 is not an attribute of class PRT"},
    {"an attribute the build derives", PrtAttrs(R"("1700": 1)"),
     "stores.property[0].attrs.1700: attribute 1700 of class PRT is derived by the build from the mapping records; "
     "leave it out"},
    // Values by type.
    {"wsz given a number", CatAttrs(R"("1503": 5)"), "stores.category[0].attrs.1503: expected a string"},
    {"NUL in wsz", CatAttrs(R"("1503": "a\u0000b")"), "stores.category[0].attrs.1503: text contains U+0000"},
    {"short above", CatAttrs(R"("1108": 32768)"),
     "stores.category[0].attrs.1108: expected an integer from -32768 to 32767"},
    {"short below", CatAttrs(R"("1108": -32769)"),
     "stores.category[0].attrs.1108: expected an integer from -32768 to 32767"},
    {"short far above", CatAttrs(R"("1108": 18446744073709551615)"),
     "stores.category[0].attrs.1108: expected an integer"},
    {"short as float", CatAttrs(R"("1108": 1.0)"), "stores.category[0].attrs.1108: expected an integer"},
    {"short as text", CatAttrs(R"("1108": "1")"), "stores.category[0].attrs.1108: expected an integer"},
    {"short as boolean", CatAttrs(R"("1108": true)"), "stores.category[0].attrs.1108: expected an integer"},
    {"wsz[] given text", CatAttrs(R"("1603": "C2")"), "stores.category[0].attrs.1603: expected an array of strings"},
    {"wsz[] element", CatAttrs(R"("1603": ["C2", null])"), "stores.category[0].attrs.1603[1]: expected a string"},
    {"bytes given text", CatAttrs(R"("1605": "00")"),
     "stores.category[0].attrs.1605: expected {\"hex\": ...} or an array of entries"},
    {"odd hex", CatAttrs(R"("1605": {"hex": "abc"})"),
     "stores.category[0].attrs.1605.hex: expected an even number of hex digits, got 3"},
    {"bad hex digit", PrtAttrs(R"("1604": {"hex": "0g"})"),
     "stores.property[0].attrs.1604.hex: not a hex digit at offset 1"},
    {"hex not text", CatAttrs(R"("1605": {"hex": 12})"), "stores.category[0].attrs.1605.hex: expected a string"},
    {"hex object with more", CatAttrs(R"("1605": {"hex": "", "len": 0})"),
     "stores.category[0].attrs.1605.len: unknown field"},
    // Property entries (CAT 1605).
    {"entry not an object", CatAttrs(R"("1605": ["P"])"), "stores.category[0].attrs.1605[0]: expected an object"},
    {"entry without property", PropertyEntry(R"("allowed": "1")"),
     "stores.category[0].attrs.1605[0]: missing required field \"property\""},
    {"property id too long", PropertyEntry(R"("property": ")" + k41Bytes + "\""),
     "stores.category[0].attrs.1605[0].property: expected at most 40 bytes of UTF-8, got 41"},
    {"property id counted in bytes", PropertyEntry(R"("property": ")" + kEuros14 + "\""),
     "stores.category[0].attrs.1605[0].property: expected at most 40 bytes of UTF-8, got 42"},
    {"allowed too long", PropertyEntry(R"("property": "P", "allowed": ")" + k201Bytes + "\""),
     "stores.category[0].attrs.1605[0].allowed: expected at most 200 bytes of UTF-8, got 201"},
    {"NUL in property id", PropertyEntry(R"("property": "P\u0000Q")"),
     "stores.category[0].attrs.1605[0].property: text contains U+0000"},
    {"word above", PropertyEntry(R"("property": "P", "instance": 65536)"),
     "stores.category[0].attrs.1605[0].instance: expected an integer from 0 to 65535"},
    {"word below", PropertyEntry(R"("property": "P", "nonBasic": -1)"),
     "stores.category[0].attrs.1605[0].nonBasic: expected an integer from 0 to 65535"},
    {"word as boolean", PropertyEntry(R"("property": "P", "visible": true)"),
     "stores.category[0].attrs.1605[0].visible: expected an integer from 0 to 65535"},
    {"unknown entry field", PropertyEntry(R"("property": "P", "basic": 1)"),
     "stores.category[0].attrs.1605[0].basic: unknown field"},
    // Enumeration entries (PRT 1604).
    {"entry without text", EnumEntry(R"("number": 1)"),
     "stores.property[0].attrs.1604[0]: missing required field \"text\""},
    {"entry without number", EnumEntry(R"("text": "Steel")"),
     "stores.property[0].attrs.1604[0]: missing required field \"number\""},
    {"number above", EnumEntry(R"("number": 32768, "text": "x")"),
     "stores.property[0].attrs.1604[0].number: expected an integer from -32768 to 32767"},
    {"text too long", EnumEntry(R"("number": 1, "text": ")" + k257Bytes + "\""),
     "stores.property[0].attrs.1604[0].text: expected at most 256 bytes of UTF-8, got 257"},
    {"later entry", PrtAttrs(R"("1604": [{"number": 1, "text": "a"}, {"number": 2, "text": 2}])"),
     "stores.property[0].attrs.1604[1].text: expected a string"},
};

// Needs no state of its own; it ties the Refusal type to the parameterised test, so that each row
// runs and fails as a test by itself.
class SourceRefusal : public ::testing::TestWithParam<Refusal> {};

// Parses the row's document, compiles it and expects a SourceError. A row that is not well-formed
// JSON throws a different exception from the parser, which is not caught here, so a typing error
// in the table fails the test instead of counting as a refusal.
TEST_P(SourceRefusal, NamesThePlace) {
  const Refusal& refusal = GetParam();
  try {
    CompileRecordSource(nlohmann::json::parse(refusal.document));
    // Reached when the compiler returns normally. It records a fatal failure and leaves the test,
    // so an accepted document cannot pass unnoticed.
    FAIL() << refusal.what << ": accepted";
  } catch (const SourceError& error) {
    // Compares just as many characters as the expected text has, so a row may stop before the
    // details of a message. An empty expected text would match any error, so a row must state at
    // least the place. The full message is printed when the comparison fails.
    EXPECT_EQ(std::string(error.what()).substr(0, refusal.message.size()), refusal.message)
        << refusal.what << ": " << error.what();
  }
}

// Runs the test once per table row and names each run after its label instead of its index. The
// names must be unique within the suite, so two labels may not differ in punctuation alone.
INSTANTIATE_TEST_SUITE_P(Table, SourceRefusal, ::testing::ValuesIn(kRefusals), [](const auto& test) {
  std::string name;
  // GoogleTest accepts just letters, digits and underscores in such names, so any other character
  // is replaced: "wsz[] given text" becomes wsz___given_text. The cast is needed because isalnum
  // is undefined for negative values, which a plain char can hold.
  for (const char c : std::string(test.param.what)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
});

}  // namespace
}  // namespace pevo::catalog
