// The property record reader: one "PRT" record with its mapping records.
#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CarriedCodeReader.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/PackedEntries.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderWarnings.h"
#include "platform/dral/StringUtil.h"
#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"

namespace pevo {
namespace {

constexpr const char* kFunction = "MepCategoryQbaseUtil::read_property_att";

// The value list of a record's enumeration entries. An 8-bit (UTF-8) text
// that is ASCII, as most are, widens byte for byte; other text takes the
// general decoding.
ValueTexts DecodeEnumeration(const PackedEntries& entries) {
  ValueTexts values;
  // Sums UTF-8 bytes, which are at least as many as the wide characters they decode to: a
  // three-byte character adds 3 here but needs one wide character.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < entries.count(); ++i)
    characters += schema::ReadText(entries.entry(i), schema::valueentry::kText).size();
  values.Reserve(entries.count(), characters);
  for (std::size_t i = 0; i < entries.count(); ++i) {
    const auto entry = entries.entry(i);
    const int number = schema::ReadNumber(entry, schema::valueentry::kNumber);
    const std::string_view text = schema::ReadText(entry, schema::valueentry::kText);
    // The cast matters where char is signed: byte 0xE4 would compare as -28 and pass for ASCII. An
    // empty text passes the test and is added as an empty value.
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
      values.Add(number, text.begin(), text.end());
    } else {
      const std::wstring wide = dral::StringUtil::ToWString(text);
      values.Add(number, wide.begin(), wide.end());
    }
  }
  values.FinishByNumber();  // the first entry of a number stays
  return values;
}

}  // namespace

bool MepCategoryQbaseUtil::read_property_att(CQbase* qb, CQbase* qb_map,
                                             dral::OwnerPtr<IPevoPropertyInfo>& retProperty) const {
  return read_property_att(qb, qb_map, retProperty, {});
}

// Decoding finishes before the caller's record is touched, so a null connection or a failed
// mapping walk returns false and leaves that record as it was. The allowed values play no part
// until the decoded property is applied.
bool MepCategoryQbaseUtil::read_property_att(CQbase* qb, CQbase* qb_map, dral::OwnerPtr<IPevoPropertyInfo>& retProperty,
                                             const std::vector<short>& allowedValues) const {
  if (qb == nullptr) {
    ShowReaderWarning(kFunction, L"qb为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::BadArgument, "no property connection");
  }
  if (qb_map == nullptr) {
    ShowReaderWarning(kFunction, L"qb_map为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::BadArgument, "no mapping connection");
  }
  // The caller must supply the record, since none is made here. NoRecord keeps this case apart
  // from the bad connections above.
  if (!retProperty) {
    ShowReaderWarning(kFunction, L"retProperty为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::NoRecord, "no property record to fill");
  }
  std::optional<DecodedProperty> decoded = decodeProperty(qb, qb_map);
  // The result is empty only when the mapping walk failed, and NothingFound has recorded the
  // reason by then.
  if (!decoded) return false;
  if (!ApplyDecodedProperty(std::move(*decoded), *retProperty, allowedValues))
    return ReadFailed(PevoStatusKind::Damaged,
                      "the value list of property \"" + dral::StringUtil::ToUtf8(decoded->id) + "\" cannot be read");
  return true;
}

// Expects qb to stand on the property's record. The filter set on qb_map is still there on return,
// so the next user of that connection has to reset it.
std::optional<DecodedProperty> MepCategoryQbaseUtil::decodeProperty(CQbase* qb, CQbase* qb_map) const {
  DecodedProperty property;
  qb->getObjId(property.id);
  readText(qb, schema::kAttrName, property.name);
  readText(qb, schema::kAttrGroupName, property.groupName);
  readText(qb, schema::kAttrDescription, property.desc);
  readText(qb, schema::kAttrParameterType, property.parameterType);
  short number = 0;
  // Copied only after a successful read, so a missing number leaves the field at its initial value
  // and does not pass on the previous one.
  if (qb->getShort(schema::kAttrStorageType, number)) property.storageType = number;
  if (qb->getShort(schema::kAttrUnitType, number)) property.unitType = number;

  // Must outlive the entries below, which keep a reference to this buffer.
  std::vector<unsigned char> enumerationBytes;
  const PackedEntries enumeration(qb, schema::kPropertyValueEntry, enumerationBytes);
  // A failed read also counts zero entries, so it leaves the enumeration state untouched, just as
  // a property without a value list does.
  if (enumeration.count() > 0) {
    property.enumeration =
        enumeration.hasData() ? DecodedProperty::Enumeration::Listed : DecodedProperty::Enumeration::Unreadable;
  }
  const bool listed = property.enumeration == DecodedProperty::Enumeration::Listed;
  if (listed) property.values = DecodeEnumeration(enumeration);

  // A record that carries its codes answers without the mapping records.
  if (ReadCarriedCodes(*qb, property, listed)) return property;

  // One walk over the property's mapping records: the first of the object
  // entry kind is the property's own, those of the value entry kind give
  // the standard codes of the enumeration values.
  std::wstring text;
  bool ownFound = false;
  // Filters left by an earlier read on this connection could otherwise hide this property's
  // records.
  qb_map->resetFilters();
  qb_map->setFilter(schema::kAttrMappedObject, "=", property.id);
  bool found = qb_map->fetchFirstMember(schema::kMappingClass.data());
  // Without a value list the walk ends once the property's own record is found; with one it must
  // visit every record to collect the value codes. The step runs before the test, so one further
  // record is fetched even when the walk is about to end.
  for (; found && (listed || !ownFound); found = qb_map->fetchNextMember()) {
    short kind = 0;
    if (!qb_map->getShort(schema::kAttrEntryKind, kind)) continue;
    if (kind == schema::kObjectEntry && !ownFound) {
      ownFound = true;
      readText(qb_map, schema::kAttrMappedName, property.mappedId);
      readText(qb_map, schema::kAttrStandardCode, property.standardCode);
    } else if (kind == schema::kValueEntry && listed) {
      short value = 0;
      qb_map->getShort(schema::kAttrValueNumber, value);
      if (readText(qb_map, schema::kAttrStandardCode, text)) property.valueCodes.Add(value, text.begin(), text.end());
    }
  }
  // A true found means the walk stopped early by choice. A false one means either the end of the
  // records or a store failure, and a failure discards the whole property so that no partial set
  // of codes is returned.
  if (!found && !NothingFound(*qb_map)) return std::nullopt;
  property.valueCodes.FinishByText();  // the first record of a code stays
  return property;
}

}  // namespace pevo
