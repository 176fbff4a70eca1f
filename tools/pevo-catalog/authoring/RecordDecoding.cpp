/*
 * Turns one store record into a model item: a property with its values, or a category with its
 * property uses. Both decoders read plain attributes through RecordFields and walk their byte
 * array with ForEachEntry; a category's entries then go through DecodePropertyUse. That step looks
 * each id up in the PropertyIndex, so the properties have to be decoded and indexed before the
 * first category. Results leave through the return value and the caller's DecodeNotes, so parallel
 * calls each need their own notes.
 */
#include "tools/pevo-catalog/authoring/RecordDecoding.h"

#include <optional>
#include <span>

#include "schema/AllowedValues.h"
#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"
#include "schema/ParameterTypes.h"
#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog::authoring {
namespace {

// Calls `visit(entry, index)` for each whole entry of `layout` in the
// record's byte array, noting bytes left after the last.
template <class Visit>
void ForEachEntry(const RecordFields& record, const schema::EntryLayout& layout, DecodeNotes& notes, Visit visit) {
  const std::span<const std::uint8_t> bytes = record.Bytes(layout.attribute);
  // Integer division drops a partial entry at the end: with a layout size of 10, an array of 25
  // bytes gives entries 0 and 1, and the 5 bytes left over are noted once. An absent attribute
  // gives an empty span, so there are no visits and no note.
  const std::size_t count = bytes.size() / layout.size;
  for (std::size_t i = 0; i < count; ++i) visit(bytes.subspan(i * layout.size, layout.size), i);
  if (bytes.size() % layout.size != 0)
    notes.unfit.push_back({record.AttrPlace(layout.attribute), "byte array not made of whole entries"});
}

// Notes allowed values written otherwise than as 16-bit decimal numbers,
// which the readers read as strtol does and the authoring form cannot write.
void NoteNonDecimalAllowedValues(std::string_view allowed, const std::string& place, DecodeNotes& notes) {
  // The parsed list is thrown away; the call is made for its SourceError, which becomes a note
  // instead of stopping the decoding.
  try {
    ParseAllowedValuesText(std::string(allowed), place);
  } catch (const SourceError& error) {
    std::string reason = error.detail();
    // RefuseUnfitRecords puts this same prefix in front of the reason, so leaving it in would
    // print it twice.
    if (const std::string_view prefix = "cannot be written in the authoring form: "; reason.starts_with(prefix))
      reason.erase(0, prefix.size());
    notes.unfit.push_back({place, std::move(reason)});
  }
}

// Warns of allowed values the category reader does not apply: those of a
// property that is not a value list, and numbers that are none of its
// values.
void NoteIgnoredAllowedValues(const std::vector<std::int16_t>& items, const PropertyDef& property,
                              const std::string& place, DecodeNotes& notes) {
  // One warning stands for the whole list here, since no number in it can apply. The property's id
  // must be set, as DecodeProperty does.
  if (property.parameterType != schema::kValueListType) {
    notes.warnings.emplace_back(place, "allowed values for property " + Quoted(*property.id) + ", which is not a " +
                                           Quoted(schema::kValueListType) + ": the readers ignore them");
    return;
  }
  for (const std::int16_t number : items) {
    if (!property.HasValue(number)) {
      notes.warnings.emplace_back(place, "allowed value " + std::to_string(number) + " is not a value of property " +
                                             Quoted(*property.id) + ": the readers ignore it");
    }
  }
}

// The place of entry `index` of a byte array at `attributePlace`, made
// only where it is needed.
struct EntryPlace {
  const std::string& attributePlace;
  std::size_t index;
  std::string Text() const { return ElementPlace(attributePlace, index); }
};

std::optional<PropertyUseDef> DecodePropertyUse(std::span<const std::uint8_t> entry, const EntryPlace& at,
                                                const PropertyIndex& properties, EntryPlaces places,
                                                DecodeNotes& notes) {
  namespace layout = schema::categoryentry;
  PropertyUseDef use;
  use.property = Utf8OfEntryText(schema::ReadText(entry, layout::kPropertyId));
  // An unknown id ends the decoding of this entry before its flags are read, and DecodeCategory
  // then skips the empty result.
  const auto found = properties.find(use.property);
  if (found == properties.end()) {
    notes.unfit.push_back({at.Text(), "no property record has the id " + Quoted(use.property)});
    return std::nullopt;
  }
  use.instance = schema::ReadNumber(entry, layout::kInstance) != 0;
  use.visible = schema::ReadNumber(entry, layout::kVisible) != 0;
  use.editable = schema::ReadNumber(entry, layout::kEditable) != 0;
  // The stored flag has the opposite sense: 0 gives basic true, 1 gives basic false. The emitter's
  // PropertyEntry inverts it back.
  use.basic = schema::ReadNumber(entry, layout::kNonBasic) == 0;
  const std::string_view allowed = schema::ReadText(entry, layout::kAllowedValues);
  if (!allowed.empty()) {
    const std::vector<short> read = schema::ParseAllowedValues(allowed);
    const std::vector<std::int16_t> items(read.begin(), read.end());
    const std::string place = at.Text();
    NoteNonDecimalAllowedValues(allowed, FieldPlace(place, layout::kAllowedValues.name), notes);
    // The warnings need the numbers as stored, so they come before the reduction on the next line,
    // which may drop the very numbers they are about.
    NoteIgnoredAllowedValues(items, *found->second, place, notes);
    use.allowed = EffectiveAllowedValues(items, *found->second);
  }
  if (places == EntryPlaces::kKept) use.place = at.Text();
  return use;
}

}  // namespace

PropertyDef DecodeProperty(const RecordFields& record, EntryPlaces places, DecodeNotes& notes) {
  PropertyDef property;
  property.id = record.id();
  property.name = record.Text(schema::kAttrName);
  property.group = record.Text(schema::kAttrGroupName);
  property.description = record.Text(schema::kAttrDescription);
  property.parameterType = record.Text(schema::kAttrParameterType);
  // An unknown type is noted but stays in the property, while an absent one passes without a note.
  if (property.parameterType && schema::FindParameterType(*property.parameterType) == nullptr) {
    notes.unfit.push_back(
        {record.AttrPlace(schema::kAttrParameterType), "unknown parameter type " + Quoted(*property.parameterType) +
                                                           DidYouMean(*property.parameterType, ParameterTypeNames())});
  }
  property.storageType = record.Short(schema::kAttrStorageType);
  property.unitType.number = record.Short(schema::kAttrUnitType);
  property.place = record.place();
  const std::string place = record.AttrPlace(schema::kAttrValueEntries);
  ForEachEntry(record, schema::kPropertyValueEntry, notes, [&](std::span<const std::uint8_t> entry, std::size_t i) {
    ValueDef value;
    value.number = static_cast<std::int16_t>(schema::ReadNumber(entry, schema::valueentry::kNumber));
    value.text = Utf8OfEntryText(schema::ReadText(entry, schema::valueentry::kText));
    if (places == EntryPlaces::kKept) value.place = ElementPlace(place, i);
    property.values.push_back(std::move(value));
  });
  return property;
}

CategoryDef DecodeCategory(const RecordFields& record, const PropertyIndex& properties, EntryPlaces places,
                           DecodeNotes& notes) {
  CategoryDef category;
  category.id = record.id();
  category.code = record.Text(schema::kAttrCode);
  category.name = record.Text(schema::kAttrName);
  category.description = record.Text(schema::kAttrDescription);
  // Short gives nothing for an absent attribute or one of another type, so both cases fall to the
  // defaults, true here and false below. A stored 2 becomes false, and EmitCategory would write it
  // out as 0.
  category.technicalCurve = record.Short(schema::kAttrTechnicalCurve).value_or(1) == 1;
  category.computeSpecification = record.Short(schema::kAttrComputeSpecification).value_or(0) == 1;
  category.place = record.place();
  const std::string place = record.AttrPlace(schema::kAttrPropertyEntries);
  ForEachEntry(record, schema::kCategoryPropertyEntry, notes, [&](std::span<const std::uint8_t> entry, std::size_t i) {
    // The index counts stored entries, not kept ones: if entry 0 is dropped, entry 1 still gets
    // the place of element 1 though it comes first in the list.
    if (auto use = DecodePropertyUse(entry, EntryPlace{place, i}, properties, places, notes))
      category.properties.push_back(std::move(*use));
  });
  return category;
}

}  // namespace pevo::catalog::authoring
