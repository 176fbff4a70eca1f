#include "tools/pevo-catalog/authoring/RecordParser.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "schema/AllowedValues.h"
#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"
#include "schema/ParameterTypes.h"
#include "schema/StoreLayout.h"
#include "tools/pevo-catalog/authoring/AllowedValues.h"
#include "tools/pevo-catalog/authoring/JsonFields.h"
#include "tools/pevo-catalog/authoring/MappingRecords.h"
#include "tools/pevo-catalog/authoring/Suggestions.h"

namespace pevo::catalog::authoring {
namespace {

std::string Key(short attribute) { return std::to_string(attribute); }

// The categories a hostile catalogue's repeated listings may expand to: past
// it, a category listed again is left out rather than copied.
constexpr std::size_t kMaxHeldCategories = 1'000'000;

// The records of one store that the readers look for in it; others are
// noted and left out.
std::vector<RecordFields> StoreRecords(const qbase::StoreContent& content, std::size_t position,
                                       std::string_view name, std::initializer_list<std::string_view> classes,
                                       std::vector<UnfitRecord>& unfit) {
  std::vector<RecordFields> records;
  if (position >= content.size()) return records;
  const std::vector<qbase::StoreRecord>& list = content[position];
  records.reserve(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    RecordFields record(list[i], StoreRecordPlace(name, i));
    if (std::find(classes.begin(), classes.end(), record.recordClass()) == classes.end()) {
      unfit.push_back({record.place(), "class " + Quoted(record.recordClass()) + " in the " + std::string(name) +
                                           " store"});
      continue;
    }
    records.push_back(std::move(record));
  }
  return records;
}

class RecordReader {
public:
  RecordReader(const qbase::StoreContent& content, Diagnostics* notes) : notes_(notes) {
    auto& unfit = catalog_.unfit;
    categoryStore_ = StoreRecords(content, schema::kCategoryRecords, "category",
                                  {schema::kDisciplineClass, schema::kCategoryClass}, unfit);
    propertyStore_ = StoreRecords(content, schema::kPropertyRecords, "property", {schema::kPropertyClass}, unfit);
    mappingStore_ = StoreRecords(content, schema::kMappingRecords, "mapping",
                                 {schema::kMappingClass, schema::kUnitClass}, unfit);
  }

  CatalogDef Run() {
    catalog_.properties.reserve(propertyStore_.size());
    for (const RecordFields& record : propertyStore_) catalog_.properties.push_back(ReadProperty(record));
    for (const PropertyDef& property : catalog_.properties) propertiesById_.try_emplace(*property.id, &property);
    for (const RecordFields& record : categoryStore_) {
      if (record.recordClass() == schema::kCategoryClass) categoryRecords_.try_emplace(record.id(), &record);
    }
    for (const RecordFields& record : categoryStore_) {
      if (record.recordClass() == schema::kDisciplineClass) catalog_.disciplines.push_back(ReadDiscipline(record));
    }
    ReadUnplaced();
    ReadMappingStore(mappingStore_, catalog_);
    return std::move(catalog_);
  }

private:
  void Note(const std::string& place, std::string reason) { catalog_.unfit.push_back({place, std::move(reason)}); }

  PropertyDef ReadProperty(const RecordFields& record) {
    PropertyDef property;
    property.id = record.id();
    property.name = record.Text(schema::kAttrName);
    property.group = record.Text(schema::kAttrGroupName);
    property.description = record.Text(schema::kAttrDescription);
    property.parameterType = record.Text(schema::kAttrParameterType);
    if (property.parameterType && schema::FindParameterType(*property.parameterType) == nullptr) {
      Note(record.AttrPlace(schema::kAttrParameterType),
           "unknown parameter type " + Quoted(*property.parameterType) +
               DidYouMean(*property.parameterType, ParameterTypeNames()));
    }
    property.storageType = record.Short(schema::kAttrStorageType);
    property.unitType.number = record.Short(schema::kAttrUnitType);
    property.place = record.place();
    property.mapping.place = record.place();
    const std::string place = record.AttrPlace(schema::kAttrValueEntries);
    ForEachEntry(record, schema::kPropertyValueEntry, [&](std::span<const std::uint8_t> entry, std::size_t i) {
      ValueDef value;
      value.number = static_cast<std::int16_t>(schema::ReadNumber(entry, schema::valueentry::kNumber));
      value.text = Utf8OfEntryText(schema::ReadText(entry, schema::valueentry::kText));
      value.place = ElementPlace(place, i);
      value.mapping.place = value.place;
      property.values.push_back(std::move(value));
    });
    return property;
  }

  // Calls `visit(entry, index)` for each whole entry of `layout` in the
  // record's byte array, noting bytes left after the last.
  template <class Visit>
  void ForEachEntry(const RecordFields& record, const schema::EntryLayout& layout, Visit visit) {
    const std::span<const std::uint8_t> bytes = record.Bytes(layout.attribute);
    const std::size_t count = bytes.size() / layout.size;
    for (std::size_t i = 0; i < count; ++i) visit(bytes.subspan(i * layout.size, layout.size), i);
    if (bytes.size() % layout.size != 0) {
      Note(record.AttrPlace(layout.attribute), "byte array not made of whole entries");
    }
  }

  DisciplineDef ReadDiscipline(const RecordFields& record) {
    DisciplineDef discipline;
    discipline.id = record.id();
    const auto code = record.Text(schema::kAttrCode);
    const auto name = record.Text(schema::kAttrName);
    if (!code || code->empty()) {
      Note(record.place(), "a discipline needs a code (attribute " + Key(schema::kAttrCode) + ")");
    }
    if (!name) Note(record.place(), "a discipline needs a name (attribute " + Key(schema::kAttrName) + ")");
    discipline.code = code.value_or("");
    discipline.name = name.value_or("");
    discipline.description = record.Text(schema::kAttrDescription);
    discipline.order = record.Short(schema::kAttrOrder);
    discipline.place = record.place();
    discipline.mapping.place = record.place();
    discipline.categories = ReadChildren(record, 1);
    return discipline;
  }

  // The categories that no discipline reaches, each as the top of its own
  // tree: first those that no other such category lists, then, in record
  // order, any left (a cycle among them).
  void ReadUnplaced() {
    std::unordered_set<std::string> listedByUnplaced;
    for (const RecordFields& record : categoryStore_) {
      if (record.recordClass() != schema::kCategoryClass || placed_.contains(record.id())) continue;
      for (std::string& id : record.Texts(schema::kAttrChildren)) listedByUnplaced.insert(std::move(id));
    }
    for (const bool listed : {false, true}) {
      for (const RecordFields& record : categoryStore_) {
        if (record.recordClass() != schema::kCategoryClass || placed_.contains(record.id())) continue;
        if (categoryRecords_.at(record.id()) != &record) continue;  // a second record of one id: never found
        if (listedByUnplaced.contains(record.id()) != listed) continue;
        Note(record.place(), "the category belongs to no discipline");
        placed_.emplace(record.id(), record.place());
        catalog_.unplaced.push_back(ReadCategory(record, 1));
      }
    }
  }

  // The sub-categories of `parent`, which are at `level`, as the readers
  // take them: one that leads back onto the path or lies too deep is left
  // out, one listed before elsewhere is held again.
  std::vector<CategoryDef> ReadChildren(const RecordFields& parent, std::size_t level) {
    std::vector<CategoryDef> children;
    const std::vector<std::string> ids = parent.Texts(schema::kAttrChildren);
    if (ids.empty()) return children;
    const std::string place = parent.AttrPlace(schema::kAttrChildren);
    if (level > schema::kMaxCategoryDepth) {
      Note(place, "categories nested deeper than " + std::to_string(schema::kMaxCategoryDepth) + " levels");
      return children;
    }
    children.reserve(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string& id = ids[i];
      const std::string elementPlace = ElementPlace(place, i);
      const auto found = categoryRecords_.find(id);
      if (found == categoryRecords_.end()) {
        Note(elementPlace, "no category record has the id " + Quoted(id));
        continue;
      }
      const auto [first, inserted] = placed_.emplace(id, elementPlace);
      if (!inserted) {
        Note(found->second->place(), "the category is listed at " + first->second + " and again at " + elementPlace);
        const bool onPath = std::find(path_.begin(), path_.end(), id) != path_.end();
        if (onPath || held_ >= kMaxHeldCategories) continue;
      }
      children.push_back(ReadCategory(*found->second, level));
    }
    return children;
  }

  CategoryDef ReadCategory(const RecordFields& record, std::size_t level) {
    ++held_;
    CategoryDef category;
    category.id = record.id();
    category.code = record.Text(schema::kAttrCode);
    category.name = record.Text(schema::kAttrName);
    category.description = record.Text(schema::kAttrDescription);
    category.technicalCurve = record.Short(schema::kAttrTechnicalCurve).value_or(1) == 1;
    category.computeSpecification = record.Short(schema::kAttrComputeSpecification).value_or(0) == 1;
    category.place = record.place();
    category.mapping.place = record.place();
    const std::string place = record.AttrPlace(schema::kAttrPropertyEntries);
    ForEachEntry(record, schema::kCategoryPropertyEntry, [&](std::span<const std::uint8_t> entry, std::size_t i) {
      if (auto use = ReadPropertyUse(entry, ElementPlace(place, i))) category.properties.push_back(std::move(*use));
    });
    path_.push_back(record.id());
    category.categories = ReadChildren(record, level + 1);
    path_.pop_back();
    return category;
  }

  std::optional<PropertyUseDef> ReadPropertyUse(std::span<const std::uint8_t> entry, std::string place) {
    namespace layout = schema::categoryentry;
    PropertyUseDef use;
    use.property = Utf8OfEntryText(schema::ReadText(entry, layout::kPropertyId));
    const auto found = propertiesById_.find(use.property);
    if (found == propertiesById_.end()) {
      Note(place, "no property record has the id " + Quoted(use.property));
      return std::nullopt;
    }
    use.instance = schema::ReadNumber(entry, layout::kInstance) != 0;
    use.visible = schema::ReadNumber(entry, layout::kVisible) != 0;
    use.editable = schema::ReadNumber(entry, layout::kEditable) != 0;
    use.basic = schema::ReadNumber(entry, layout::kNonBasic) == 0;
    const std::string_view allowed = schema::ReadText(entry, layout::kAllowedValues);
    if (!allowed.empty()) {
      const std::vector<short> read = schema::ParseAllowedValues(allowed);
      const std::vector<std::int16_t> items(read.begin(), read.end());
      NoteNonDecimalAllowedValues(allowed, FieldPlace(place, layout::kAllowedValues.name));
      NoteIgnoredAllowedValues(items, *found->second, place);
      use.allowed = EffectiveAllowedValues(items, *found->second);
    }
    use.place = std::move(place);
    return use;
  }

  // Notes allowed values written otherwise than as 16-bit decimal numbers
  // (which the readers read as strtol does, and the authoring form cannot
  // write).
  void NoteNonDecimalAllowedValues(std::string_view allowed, const std::string& place) {
    try {
      ParseAllowedValuesText(std::string(allowed), place);
    } catch (const SourceError& error) {
      std::string reason = error.detail();
      if (const std::string_view prefix = "cannot be written in the authoring form: "; reason.starts_with(prefix))
        reason.erase(0, prefix.size());
      Note(place, std::move(reason));
    }
  }

  // Warns of allowed values the category reader does not apply: those of a
  // property that is not a value list, and numbers that are none of its
  // values.
  void NoteIgnoredAllowedValues(const std::vector<std::int16_t>& items, const PropertyDef& property,
                                const std::string& place) const {
    if (notes_ == nullptr || items.empty()) return;
    if (property.parameterType != schema::kValueListType) {
      notes_->Warning(place, "allowed values for property " + Quoted(*property.id) + ", which is not a " +
                                 Quoted(schema::kValueListType) + ": the readers ignore them");
      return;
    }
    for (const std::int16_t number : items) {
      if (!property.HasValue(number)) {
        notes_->Warning(place, "allowed value " + std::to_string(number) + " is not a value of property " +
                                   Quoted(*property.id) + ": the readers ignore it");
      }
    }
  }

  Diagnostics* notes_;
  CatalogDef catalog_;
  std::vector<RecordFields> categoryStore_;
  std::vector<RecordFields> propertyStore_;
  std::vector<RecordFields> mappingStore_;
  std::unordered_map<std::string, const PropertyDef*> propertiesById_;
  std::unordered_map<std::string, const RecordFields*> categoryRecords_;
  std::unordered_map<std::string, std::string> placed_;  // category id -> where it is first listed
  std::vector<std::string> path_;                        // ids of the categories being read, top first
  std::size_t held_ = 0;
};

}  // namespace

CatalogDef ReadCatalogRecords(const qbase::StoreContent& content, Diagnostics* notes) {
  return RecordReader(content, notes).Run();
}

void RefuseUnfitRecords(const CatalogDef& catalog) {
  if (catalog.unfit.empty()) return;
  const UnfitRecord& first = catalog.unfit.front();
  throw SourceError(first.place, "cannot be written in the authoring form: " + first.reason);
}

}  // namespace pevo::catalog::authoring
