// The agreement of the codes that property records carry with the mapping
// records: what the build writes agrees, a catalogue that carries none has
// nothing to disagree, and each way a carried code can disagree is named
// with its property.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "schema/CarriedCodes.h"
#include "schema/CatalogSchema.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"
#include "tools/pevo-catalog/recordsource/CatalogSource.h"

namespace pevo::catalog {
namespace {

// P-MAT with two values, each with its code; P-W with a standard code and
// no mapped name.
qbase::StoreContent Built() {
  // The mapping records are the side that the carried codes are held against. M1 and M4, with 1110
  // at 0, give codes for a property as a whole. M2 and M3, with 1110 at 1, give codes for single
  // values, named by number in 1111. The value numbers 1 and 3 leave a gap, so the second code
  // belongs to value 3 and a position cannot pass for a number.
  qbase::StoreContent content = CompileRecordSource(nlohmann::json::parse(R"({
    "format": "pevo-catalog/1",
    "stores": {
      "property": [
        {"class": "PRT", "id": "P-MAT", "attrs": {"1503": "Material", "1518": "ValueList",
          "1604": [{"number": 1, "text": "Steel"}, {"number": 3, "text": "PVC"}]}},
        {"class": "PRT", "id": "P-W", "attrs": {"1503": "Width"}}],
      "mapping": [
        {"class": "PMD", "id": "M1", "attrs": {"1508": "P-MAT", "1507": "MATERIAL", "1509": "49-21 01",
          "1100": 0, "1110": 0}},
        {"class": "PMD", "id": "M2", "attrs": {"1508": "P-MAT", "1509": "49-21 01 01", "1100": 0, "1110": 1,
          "1111": 1}},
        {"class": "PMD", "id": "M3", "attrs": {"1508": "P-MAT", "1509": "49-21 01 03", "1100": 0, "1110": 1,
          "1111": 3}},
        {"class": "PMD", "id": "M4", "attrs": {"1508": "P-W", "1509": "49-22", "1100": 0, "1110": 0}}]}})"));
  // Works on the compiled content in place. The tests below then alter what it added to the
  // property records, while the mapping records stay as compiled.
  CarryCodes(content);
  return content;
}

// Returns a reference into the content, so a change made through it is what the check then sees.
// An unknown id throws, which fails the test instead of letting it tamper with nothing.
qbase::StoreRecord& Property(qbase::StoreContent& content, const std::wstring& id) {
  for (qbase::StoreRecord& record : content[schema::kPropertyRecords])
    if (record.objectId == id) return record;
  throw std::logic_error("no such property");
}

// Replaces the value where the attribute already stands, keeping its position, and otherwise
// appends it at the end whatever its number.
void Set(qbase::StoreRecord& record, short attribute, qbase::AttributeValue value) {
  for (auto& [number, held] : record.attributes)
    if (number == attribute) {
      held = std::move(value);
      return;
    }
  record.attributes.emplace_back(attribute, std::move(value));
}

// Removes every entry with this number, and does nothing when there is none.
void Erase(qbase::StoreRecord& record, short attribute) {
  std::erase_if(record.attributes, [attribute](const auto& held) { return held.first == attribute; });
}

TEST(CarriedCodesCheck, WhatTheBuildCarriesAgreesAndACatalogThatCarriesNoneHasNothingToDisagree) {
  qbase::StoreContent content = Built();
  EXPECT_EQ(CarriedCodeDisagreements(content), std::vector<std::string>{});
  // What the build carried: P-W's mapped name is absent, as its mapping record has none.
  const qbase::StoreRecord& width = Property(content, L"P-W");
  // The standard code being the last attribute also shows that no value codes or value numbers
  // follow it, as P-W has no values.
  EXPECT_EQ(width.attributes.back(),
            (std::pair<short, qbase::AttributeValue>(schema::kAttrCarriedStandardCode, std::wstring(L"49-22"))));
  DropCarriedCodes(content);
  // A wrong code set after the drop still gives no message: this attribute's presence on a record
  // is not what makes the check compare.
  Set(Property(content, L"P-MAT"), schema::kAttrCarriedStandardCode, std::wstring(L"wrong, but not carried"));
  EXPECT_EQ(CarriedCodeDisagreements(content), std::vector<std::string>{});
}

struct Disagreement {
  const char* what;
  std::function<void(qbase::StoreRecord&)> tamper;  // with P-MAT's record
  // Compared as a whole list, so the number of messages and their order count too.
  std::vector<std::string> messages;
};

// GoogleTest finds this by argument-dependent lookup and shows a failing row by its description.
void PrintTo(const Disagreement& disagreement, std::ostream* out) { *out << disagreement.what; }

class CarriedCodesDisagree : public ::testing::TestWithParam<Disagreement> {};

TEST_P(CarriedCodesDisagree, NamingTheProperty) {
  qbase::StoreContent content = Built();
  // Each row tampers with content built afresh, so no row sees another's change.
  GetParam().tamper(Property(content, L"P-MAT"));
  EXPECT_EQ(CarriedCodeDisagreements(content), GetParam().messages);
}

using Codes = std::vector<std::wstring>;

// There is no name generator, so rows are named by index from 0, and inserting one renumbers those
// after it.
INSTANTIATE_TEST_SUITE_P(
    Each, CarriedCodesDisagree,
    ::testing::Values(
        Disagreement{"a wrong standard code",
                     [](auto& r) { Set(r, schema::kAttrCarriedStandardCode, std::wstring(L"49-21 09")); },
                     {"property \"P-MAT\": carries the standard code \"49-21 09\" where its mapping records give "
                      "\"49-21 01\""}},
        Disagreement{"a standard code missing",
                     [](auto& r) { Erase(r, schema::kAttrCarriedStandardCode); },
                     {"property \"P-MAT\": carries no standard code where its mapping records give \"49-21 01\""}},
        Disagreement{"a wrong mapped name",
                     [](auto& r) { Set(r, schema::kAttrCarriedMappedName, std::wstring(L"MATTER")); },
                     {"property \"P-MAT\": carries the mapped name \"MATTER\" where its mapping records give "
                      "\"MATERIAL\""}},
        Disagreement{"a wrong value code",
                     [](auto& r) {
                       // The value numbers stay 1 and 3, so the second code still pairs with value
                       // 3. Codes are matched by their text: this one change gives two messages,
                       // first the mapping's code that is missing, then the carried one it does
                       // not know.
                       Set(r, schema::kAttrCarriedValueCodes, Codes{L"49-21 01 01", L"49-21 01 09"});
                     },
                     {"property \"P-MAT\": does not carry the value code \"49-21 01 03\" (value 3) of its mapping "
                      "records",
                      "property \"P-MAT\": carries the value code \"49-21 01 09\" (value 3), which its mapping records "
                      "do not give"}},
        Disagreement{"a value code missing",
                     [](auto& r) {
                       // Both lists are shortened together. With the codes alone cut to one, two
                       // numbers would remain and the row would meet the pairing message instead.
                       Set(r, schema::kAttrCarriedValueCodes, Codes{L"49-21 01 01"});
                       Set(r, schema::kAttrCarriedValueNumbers, schema::CarriedValueNumbers({{L"49-21 01 01", 1}}));
                     },
                     {"property \"P-MAT\": does not carry the value code \"49-21 01 03\" (value 3) of its mapping "
                      "records"}},
        Disagreement{"a value code too many",
                     [](auto& r) {
                       // The numbers are made from the same three codes in the same order as the
                       // list below, so X pairs with 7 and the lists stay of equal length.
                       const std::vector<schema::ValueCode> codes{{L"49-21 01 01", 1}, {L"49-21 01 03", 3}, {L"X", 7}};
                       Set(r, schema::kAttrCarriedValueCodes, Codes{L"49-21 01 01", L"49-21 01 03", L"X"});
                       Set(r, schema::kAttrCarriedValueNumbers, schema::CarriedValueNumbers(codes));
                     },
                     {"property \"P-MAT\": carries the value code \"X\" (value 7), which its mapping records do not "
                      "give"}},
        Disagreement{"a wrong value number",
                     [](auto& r) {
                       // Only the numbers change. The code is still found among the mapping
                       // records, so the row gives one message about 4 against 3, not a missing
                       // code and an extra one.
                       Set(r, schema::kAttrCarriedValueNumbers,
                           schema::CarriedValueNumbers({{L"49-21 01 01", 1}, {L"49-21 01 03", 4}}));
                     },
                     {"property \"P-MAT\": carries the value code \"49-21 01 03\" for value 4 where its mapping "
                      "records give value 3"}},
        Disagreement{"value numbers that do not pair with the codes",
                     [](auto& r) { Erase(r, schema::kAttrCarriedValueNumbers); },
                     {"property \"P-MAT\": carries value codes and value numbers that do not pair up (one 2-byte "
                      "number for each code)"}}));

}  // namespace
}  // namespace pevo::catalog
