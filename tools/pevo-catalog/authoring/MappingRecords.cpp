/*
 * Turns the records of the mapping store into mappings on the catalogue's items, entries of the
 * unit table and notes of what does not fit. IndexMappingRecords runs first, over the records
 * alone, and decides which record an item or value takes. ReadMappingStore then attaches those
 * records and walks the same list again, so that MappingNotes can hold each mapping record against
 * the index. A record counts as taken when the index holds its very address, so both functions
 * must be given the same vector, unmoved in between.
 */
#include "tools/pevo-catalog/authoring/MappingRecords.h"

#include <map>
#include <unordered_map>

#include "schema/CatalogSchema.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"

namespace pevo::catalog::authoring {
namespace {

// The index holds only addresses of records, so null here means that no record names `id`.
const RecordFields* Find(const std::unordered_map<std::string, const RecordFields*>& map, const std::string& id) {
  const auto found = map.find(id);
  return found == map.end() ? nullptr : found->second;
}

// A text of a mapping record as the model holds it: an empty one is none.
std::optional<std::string> NonEmptyText(const RecordFields& record, short attribute) {
  auto text = record.Text(attribute);
  if (text && text->empty()) return std::nullopt;
  return text;
}

// `withName` is false for disciplines, whose mapped name is left unset here and noted by
// MappingNotes::Check instead.
MappingDef MappingOf(const RecordFields& record, bool withName) {
  MappingDef mapping;
  mapping.standardCode = NonEmptyText(record, schema::kAttrStandardCode);
  if (withName) mapping.mappedName = NonEmptyText(record, schema::kAttrMappedName);
  mapping.place = record.place();
  return mapping;
}

// Looks each category up by id at whatever depth it stands, so copies of one category get equal
// mappings. The id must already be set, as it is dereferenced unchecked.
void MapCategories(std::vector<CategoryDef>& categories, const MappingIndex& applied) {
  for (CategoryDef& category : categories) {
    if (const RecordFields* record = Find(applied.first, *category.id)) {
      category.mapping = MappingOf(*record, true);
    }
    MapCategories(category.categories, applied);
  }
}

void ApplyMappings(const MappingIndex& applied, CatalogDef& catalog) {
  for (DisciplineDef& discipline : catalog.disciplines) {
    if (const RecordFields* record = Find(applied.first, *discipline.id)) {
      discipline.mapping = MappingOf(*record, false);
    }
    MapCategories(discipline.categories, applied);
  }
  MapCategories(catalog.unplaced, applied);
  for (PropertyDef& property : catalog.properties) {
    // Properties look in `firstObject`, not `first`: the first record naming a property may be the
    // entry of one of its values, whose code is not the property's own.
    if (const RecordFields* record = Find(applied.firstObject, *property.id)) {
      property.mapping = MappingOf(*record, true);
    }
    const auto values = applied.values.find(*property.id);
    if (values == applied.values.end()) continue;
    // Goes by the property's values, not by the records: values that share a number take the same
    // record, and a record whose number the property lacks attaches to nothing and is left for
    // CheckValue to note.
    for (ValueDef& value : property.values) {
      const auto found = values->second.find(value.number);
      if (found == values->second.end()) continue;
      value.mapping.standardCode = NonEmptyText(*found->second, schema::kAttrStandardCode);
      value.mapping.place = found->second->place();
    }
  }
}

// What a mapping record may name, for telling how it departs from the form
// the compiler writes.
struct Target {
  std::string_view recordClass;
  const PropertyDef* property = nullptr;  // for properties, to reach their values
};

using Targets = std::unordered_map<std::string_view, Target>;  // views of the catalogue's ids

// try_emplace keeps the first target of an id, so further copies of a category change nothing, and
// an id used by several kinds of item counts as the one indexed first: disciplines with their
// categories, then unplaced categories, then properties.
void IndexCategories(const std::vector<CategoryDef>& categories, Targets& targets) {
  for (const CategoryDef& category : categories) {
    targets.try_emplace(*category.id, Target{schema::kCategoryClass, nullptr});
    IndexCategories(category.categories, targets);
  }
}

Targets IndexTargets(const CatalogDef& catalog) {
  Targets targets;
  for (const DisciplineDef& discipline : catalog.disciplines) {
    targets.try_emplace(*discipline.id, Target{schema::kDisciplineClass, nullptr});
    IndexCategories(discipline.categories, targets);
  }
  IndexCategories(catalog.unplaced, targets);
  for (const PropertyDef& property : catalog.properties) {
    targets.try_emplace(*property.id, Target{schema::kPropertyClass, &property});
  }
  return targets;
}

// Notes how one mapping record departs from the form the compiler writes,
// or is not the one its item takes.
class MappingNotes {
public:
  MappingNotes(const CatalogDef& catalog, const MappingIndex& applied, std::vector<UnfitRecord>& unfit)
      : targets_(IndexTargets(catalog)), applied_(applied), unfit_(unfit) {}

  // Only a missing or unknown id ends the check at once, since there is then no item to compare
  // with. Other departures are noted and the check goes on, so one record can give several notes.
  void Check(const RecordFields& record) {
    const auto objectId = record.Text(schema::kAttrMappedObject);
    if (!objectId)
      return Note(record.place(), "a mapping record needs attribute " + AttributeNumber(schema::kAttrMappedObject));
    const auto found = targets_.find(*objectId);
    if (found == targets_.end())
      return Note(record.place(), "no discipline, category or property has the id " + Quoted(*objectId));
    const Target& target = found->second;
    const int expectedKind = target.property != nullptr ? schema::kPropertyMapping : schema::kCategoryMapping;
    // An absent kind differs from the expected one too, and is noted. The record may still be the
    // one taken, as the index does not look at this attribute.
    if (record.Short(schema::kAttrObjectKind) != expectedKind) {
      Note(record.place(), "attribute " + AttributeNumber(schema::kAttrObjectKind) + " of a mapping record of a " +
                               std::string(target.recordClass) + " record must be " + std::to_string(expectedKind));
    }
    const auto entryKind = record.Short(schema::kAttrEntryKind);
    // Only a property has values, so a value entry that names a discipline or category falls
    // through to the note below.
    if (target.property != nullptr && entryKind == schema::kValueEntry) return CheckValue(record, *target.property);
    if (entryKind != schema::kObjectEntry || record.Has(schema::kAttrValueNumber)) {
      Note(record.place(), "attribute " + AttributeNumber(schema::kAttrEntryKind) + " must be " +
                               std::to_string(schema::kObjectEntry) + ", and " +
                               AttributeNumber(schema::kAttrValueNumber) +
                               " absent, in the mapping record of the item itself");
    }
    // Must choose the same map as ApplyMappings does. `taken` is null when a property has no
    // object entry at all; this record then has its note about the entry kind already, and there
    // is no first record to point to.
    const RecordFields* taken = Find(target.property ? applied_.firstObject : applied_.first, *objectId);
    if (taken != &record) {
      if (taken != nullptr) Second(record, *taken);
      return;
    }
    NoteEmpty(record, schema::kAttrStandardCode);
    NoteEmpty(record, schema::kAttrMappedName);
    if (target.recordClass == schema::kDisciplineClass && record.Has(schema::kAttrMappedName)) {
      Note(record.place(), "a mapped name of a discipline, which no query shows");
    }
    if (!NonEmptyText(record, schema::kAttrStandardCode) && !NonEmptyText(record, schema::kAttrMappedName)) {
      Note(record.place(), "a mapping record needs a standard code or a mapped name");
    }
  }

private:
  void CheckValue(const RecordFields& record, const PropertyDef& property) {
    const auto number = record.Short(schema::kAttrValueNumber);
    const auto code = record.Text(schema::kAttrStandardCode);
    if (!number || !code || record.Has(schema::kAttrMappedName)) {
      Note(record.place(), "the mapping record of a value needs " + AttributeNumber(schema::kAttrValueNumber) +
                               " and " + AttributeNumber(schema::kAttrStandardCode) + ", and no " +
                               AttributeNumber(schema::kAttrMappedName));
    }
    // A missing number counts as 0, as in IndexMappingRecords; the two must agree for the lookup
    // below to find the entry.
    const std::int16_t shown = number.value_or(0);
    if (!property.HasValue(shown)) {
      return Note(record.place(), "property " + Quoted(*property.id) + " has no value " + std::to_string(shown));
    }
    // A value entry without a code was never put in `values`, so at() below would throw for it.
    // With a code, this record or an earlier one stands under the same id and number.
    if (!code) return;
    const RecordFields* taken = applied_.values.at(*property.id).at(shown);
    if (taken != &record) return Second(record, *taken);
    NoteEmpty(record, schema::kAttrStandardCode);
  }

  void NoteEmpty(const RecordFields& record, short attribute) {
    if (const auto text = record.Text(attribute); text && text->empty())
      Note(record.AttrPlace(attribute), "the text is empty");
  }

  void Second(const RecordFields& record, const RecordFields& taken) {
    Note(record.place(), "a second mapping record for the same item (the first is at " + taken.place() + ")");
  }

  void Note(const std::string& place, std::string reason) { unfit_.push_back(UnfitRecord{place, std::move(reason)}); }

  // Keyed by views of the ids in the catalogue: its items must not be moved or given other ids
  // while this object lives.
  Targets targets_;
  const MappingIndex& applied_;
  std::vector<UnfitRecord>& unfit_;
};

}  // namespace

// try_emplace lets the earliest record win in each map. If records A (value entry 3 with a code),
// B and C (object entries) name one property in that order, `first` holds A, `firstObject` holds B
// and `values` holds A under 3; C is later noted as a second record.
MappingIndex IndexMappingRecords(const std::vector<RecordFields>& records) {
  MappingIndex index;
  for (const RecordFields& record : records) {
    if (record.recordClass() != schema::kMappingClass) continue;
    auto object = record.Text(schema::kAttrMappedObject);
    if (!object) continue;
    const auto kind = record.Short(schema::kAttrEntryKind);
    if (kind == schema::kObjectEntry) index.firstObject.try_emplace(*object, &record);
    // A value entry without a code is passed over here, so it does not keep a later one with the
    // same number and a code from being taken.
    if (kind == schema::kValueEntry && record.Has(schema::kAttrStandardCode))
      index.values[*object].try_emplace(record.Short(schema::kAttrValueNumber).value_or(0), &record);
    // Comes last because it moves the id away, which the two maps above still copy.
    index.first.try_emplace(std::move(*object), &record);
  }
  return index;
}

void ReadMappingStore(const std::vector<RecordFields>& records, const MappingIndex& applied, CatalogDef& catalog) {
  ApplyMappings(applied, catalog);
  // Writes to catalog.unfit while holding views of the catalogue's ids; that works because the
  // loop below appends only to `unfit` and `units`, never to the lists of items.
  MappingNotes notes(catalog, applied, catalog.unfit);
  for (const RecordFields& record : records) {
    if (record.recordClass() == schema::kMappingClass) {
      notes.Check(record);
      continue;
    }
    // Any record not of the mapping class is read as a unit, which keeps its text and number under
    // the attributes that mapping records use for standard code and value number.
    const auto text = record.Text(schema::kAttrStandardCode);
    const auto number = record.Short(schema::kAttrValueNumber);
    if (!text || !number) {
      catalog.unfit.push_back(
          UnfitRecord{record.place(), "a unit record needs its text (" + AttributeNumber(schema::kAttrStandardCode) +
                                          ") and number (" + AttributeNumber(schema::kAttrValueNumber) + ")"});
      continue;
    }
    catalog.units.push_back(UnitDef{*text, *number, record.place()});
  }
}

}  // namespace pevo::catalog::authoring
