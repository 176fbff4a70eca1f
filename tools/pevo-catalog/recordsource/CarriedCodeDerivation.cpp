// The carried codes of property records: derived from the mapping records
// exactly as the readers' walk finds them, and checked against them.

#include "tools/pevo-catalog/recordsource/CarriedCodeDerivation.h"

#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "platform/dral/StringUtil.h"
#include "schema/CarriedCodes.h"
#include "schema/CatalogSchema.h"
#include "schema/StoreLayout.h"

namespace pevo::catalog {
namespace {

// The value of the first attribute with that number, or null when there is none or when it holds
// another type. Callers cannot tell the two apart, so a value of an unexpected type counts as
// absent. The pointer leads into the record and holds only until its attributes change.
template <class T>
const T* ValueOf(const qbase::StoreRecord& record, short attribute) {
  for (const auto& [number, value] : record.attributes)
    if (number == attribute) return std::get_if<T>(&value);
  return nullptr;
}

// The mapping records of the mapping file by the object id they map (their
// 1508 text), each list in record order: the records that the readers'
// filter on 1508 yields.
class MappingsByObject {
public:
  // Keeps pointers into `mappingFile`, which must outlive this object and stay unchanged
  // meanwhile.
  explicit MappingsByObject(const std::vector<qbase::StoreRecord>& mappingFile) {
    for (const qbase::StoreRecord& record : mappingFile) {
      if (record.recordClass != schema::kMappingClass) continue;
      if (const auto* object = ValueOf<std::wstring>(record, schema::kAttrMappedObject))
        m_records[*object].push_back(&record);
    }
  }

  // What the readers' walk finds for the property with that object id.
  schema::CarriedCodes CodesOf(const std::wstring& propertyId) const {
    schema::CarriedCodes codes;
    const auto found = m_records.find(propertyId);
    if (found == m_records.end()) return codes;
    bool ownFound = false;
    std::unordered_set<std::wstring> valueCodes;
    for (const qbase::StoreRecord* record : found->second) {
      const short* kind = ValueOf<short>(*record, schema::kAttrEntryKind);
      if (kind == nullptr) continue;  // a record without 1110 meets no filter on it
      const auto* code = ValueOf<std::wstring>(*record, schema::kAttrStandardCode);
      // The first object entry settles both the name and the code, even when it lacks one of them.
      // Later object entries are passed over, so the two are never put together from different
      // records.
      if (*kind == schema::kObjectEntry && !ownFound) {
        ownFound = true;
        if (const auto* name = ValueOf<std::wstring>(*record, schema::kAttrMappedName)) codes.mappedName = *name;
        if (code != nullptr) codes.standardCode = *code;
      } else if (*kind == schema::kValueEntry && code != nullptr) {
        const short* number = ValueOf<short>(*record, schema::kAttrValueNumber);
        // The first record of a code gives its number, and the codes stay in record order: (A, 1),
        // (B, 2), (A, 3) yield A for 1 and B for 2. A missing number counts as 0.
        if (valueCodes.insert(*code).second) codes.valueCodes.emplace_back(*code, number != nullptr ? *number : 0);
      }
    }
    return codes;
  }

private:
  std::unordered_map<std::wstring, std::vector<const qbase::StoreRecord*>> m_records;
};

void Drop(qbase::StoreRecord& record) {
  std::erase_if(record.attributes, [&record](const auto& attribute) {
    return schema::IsDerivedAttribute(record.recordClass, attribute.first);
  });
}

// Appends the carried attributes. Their numbers follow every other of the
// class, so attributes in ascending order stay so.
void Carry(qbase::StoreRecord& record, schema::CarriedCodes codes) {
  // Earlier carried attributes go first, so carrying twice leaves one set and not two.
  Drop(record);
  // Written even when no code was found. It tells a property that has no codes from one whose
  // codes were never carried, which CarriedBy answers with nullopt.
  record.attributes.emplace_back(schema::kAttrCarriedCodes, schema::kCarriesCodes);
  if (codes.mappedName) record.attributes.emplace_back(schema::kAttrCarriedMappedName, std::move(*codes.mappedName));
  if (codes.standardCode)
    record.attributes.emplace_back(schema::kAttrCarriedStandardCode, std::move(*codes.standardCode));
  // With no value codes neither list is written; CarriedBy reads two absent lists as an empty set
  // that pairs up.
  if (codes.valueCodes.empty()) return;
  std::vector<std::wstring> valueCodes;
  valueCodes.reserve(codes.valueCodes.size());
  // Copied, not moved, because codes.valueCodes is read once more below for the numbers. Both
  // lists come from the same sequence, so number i belongs to code i.
  for (const auto& entry : codes.valueCodes) valueCodes.push_back(entry.first);
  record.attributes.emplace_back(schema::kAttrCarriedValueCodes, std::move(valueCodes));
  record.attributes.emplace_back(schema::kAttrCarriedValueNumbers, schema::CarriedValueNumbers(codes.valueCodes));
}

// What the record carries, as the readers take it: nothing when it carries
// no codes; value codes that do not pair up are nothing too.
struct Carried {
  std::optional<std::wstring> mappedName;
  std::optional<std::wstring> standardCode;
  std::map<std::wstring, int> valueCodes;
  // False when only one of the two lists is there or they cannot be paired. valueCodes is then
  // empty, and Compare reports the pairing instead of each code.
  bool valueCodesPair = true;
};

std::optional<Carried> CarriedBy(const qbase::StoreRecord& record) {
  const short* carries = ValueOf<short>(record, schema::kAttrCarriedCodes);
  if (carries == nullptr || *carries != schema::kCarriesCodes) return std::nullopt;
  Carried carried;
  if (const auto* name = ValueOf<std::wstring>(record, schema::kAttrCarriedMappedName)) carried.mappedName = *name;
  if (const auto* code = ValueOf<std::wstring>(record, schema::kAttrCarriedStandardCode)) carried.standardCode = *code;
  const auto* codes = ValueOf<std::vector<std::wstring>>(record, schema::kAttrCarriedValueCodes);
  const auto* numbers = ValueOf<std::vector<std::uint8_t>>(record, schema::kAttrCarriedValueNumbers);
  if (codes == nullptr && numbers == nullptr) return carried;
  std::optional<std::map<std::wstring, int>> paired;
  if (codes != nullptr && numbers != nullptr)
    paired = schema::PairCarriedValueCodes(
        codes->size(), [codes](std::size_t i) { return (*codes)[i]; }, *numbers);
  if (paired) carried.valueCodes = std::move(*paired);
  carried.valueCodesPair = paired.has_value();
  return carried;
}

std::string Quoted(const std::wstring& text) { return "\"" + dral::StringUtil::ToUtf8(text) + "\""; }

// The disagreements of one record's carried codes with the derived ones.
void Compare(const std::string& property, const Carried& carried, const schema::CarriedCodes& derived,
             std::vector<std::string>& problems) {
  const auto problem = [&](const std::string& what) { problems.push_back("property " + property + ": " + what); };
  const auto text = [&](const char* what, const std::optional<std::wstring>& has,
                        const std::optional<std::wstring>& give) {
    // Two absent values agree, but an empty text and an absent one do not.
    if (has == give) return;
    problem((has ? "carries the " + std::string(what) + " " + Quoted(*has) : "carries no " + std::string(what)) +
            " where its mapping records give " + (give ? Quoted(*give) : "none"));
  };
  text("mapped name", carried.mappedName, derived.mappedName);
  text("standard code", carried.standardCode, derived.standardCode);
  if (!carried.valueCodesPair) {
    problem("carries value codes and value numbers that do not pair up (one 2-byte number for each code)");
    return;
  }
  // The first loop finds codes that are missing or have another number, the second finds codes
  // that no mapping record gives. With A=1, B=2 derived and B=3, C=4 carried, that makes three
  // problems: A missing, B with the wrong value, C not given.
  std::map<std::wstring, int> given;
  for (const auto& [code, number] : derived.valueCodes) {
    given.emplace(code, number);
    const auto found = carried.valueCodes.find(code);
    if (found == carried.valueCodes.end())
      problem("does not carry the value code " + Quoted(code) + " (value " + std::to_string(number) +
              ") of its mapping records");
    else if (found->second != number)
      problem("carries the value code " + Quoted(code) + " for value " + std::to_string(found->second) +
              " where its mapping records give value " + std::to_string(number));
  }
  for (const auto& [code, number] : carried.valueCodes)
    if (!given.contains(code))
      problem("carries the value code " + Quoted(code) + " (value " + std::to_string(number) +
              "), which its mapping records do not give");
}

}  // namespace

void CarryCodes(qbase::StoreContent& content) {
  // Indexed once for all properties, so each one costs a lookup and not a pass over the mapping
  // file. Carrying alters property records only, which leaves the index's pointers valid.
  const MappingsByObject mappings(content[schema::kMappingRecords]);
  for (qbase::StoreRecord& record : content[schema::kPropertyRecords])
    if (record.recordClass == schema::kPropertyClass) Carry(record, mappings.CodesOf(record.objectId));
}

void DropCarriedCodes(qbase::StoreContent& content) {
  // No test of the class is needed here: Drop asks for each attribute whether it is a derived one
  // of its record's class.
  for (auto& records : content)
    for (qbase::StoreRecord& record : records) Drop(record);
}

std::vector<std::string> CarriedCodeDisagreements(const qbase::StoreContent& content) {
  std::vector<std::string> problems;
  const MappingsByObject mappings(content[schema::kMappingRecords]);
  for (const qbase::StoreRecord& record : content[schema::kPropertyRecords]) {
    if (record.recordClass != schema::kPropertyClass) continue;
    // A property without the marker is passed over, not reported, so an empty result can also mean
    // that no property carries codes.
    if (const std::optional<Carried> carried = CarriedBy(record))
      Compare(Quoted(record.objectId), *carried, mappings.CodesOf(record.objectId), problems);
  }
  return problems;
}

}  // namespace pevo::catalog
