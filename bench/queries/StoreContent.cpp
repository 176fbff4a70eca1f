/*
 * Turns a generated catalogue model into the records of a store. ToStoreContent starts from the
 * empty catalogue content and hands it to three functions in turn, which append the category,
 * property and mapping records. The model links its parts by index while the records name each
 * other by object id, so links are resolved through the model on the way. Property uses and value
 * lists do not become records of their own: they are packed as fixed-size binary entries into one
 * attribute of their owner.
 */
#include "bench/queries/StoreContent.h"

#include <cstdint>
#include <span>
#include <string>

#include "platform/dral/StringUtil.h"
#include "schema/EntryLayouts.h"
#include "schema/StoreLayout.h"

namespace pevo::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes of one more entry of `layout` at the end of `bytes`, zeroed.
std::span<std::uint8_t> AppendEntry(Bytes& bytes, const schema::EntryLayout& layout) {
  // resize zeroes the new bytes, so a field that is not written stays zero. Growing may move the
  // buffer and invalidate a span from an earlier call, so one entry is filled before the next is
  // appended.
  bytes.resize(bytes.size() + layout.size);
  return std::span(bytes).last(layout.size);
}

// Packs the uses in the category's order, so use i starts at byte i times the entry size; a
// category without uses gives an empty buffer.
Bytes PropertyEntries(const CatalogModel& model, const CategoryData& category) {
  namespace field = schema::categoryentry;
  Bytes bytes;
  bytes.reserve(schema::kCategoryPropertyEntry.size * category.properties.size());
  for (const auto& use : category.properties) {
    const auto entry = AppendEntry(bytes, schema::kCategoryPropertyEntry);
    // The index is not checked here, so it must lie within the model's properties.
    schema::WriteText(entry, field::kPropertyId, dral::StringUtil::ToUtf8(model.properties[use.property].id));
    schema::WriteText(entry, field::kAllowedValues, use.allowed);
    schema::WriteNumber(entry, field::kInstance, use.instance ? 1 : 0);
    schema::WriteNumber(entry, field::kVisible, use.visible ? 1 : 0);
    schema::WriteNumber(entry, field::kEditable, use.editable ? 1 : 0);
    // Stored the other way round from the model: a basic use gets 0, any other gets 1.
    schema::WriteNumber(entry, field::kNonBasic, use.basic ? 0 : 1);
  }
  return bytes;
}

// Packs a property's values the same way, each entry pairing the number with its text in UTF-8.
Bytes ValueEntries(const PropertyData& property) {
  Bytes bytes;
  bytes.reserve(schema::kPropertyValueEntry.size * property.values.size());
  for (const auto& [number, text] : property.values) {
    const auto entry = AppendEntry(bytes, schema::kPropertyValueEntry);
    schema::WriteNumber(entry, schema::valueentry::kNumber, number);
    schema::WriteText(entry, schema::valueentry::kText, dral::StringUtil::ToUtf8(text));
  }
  return bytes;
}

// Keeps the order of the indexes, which becomes the order of the children in the record.
std::vector<std::wstring> IdsOf(const CatalogModel& model, const std::vector<std::size_t>& categories) {
  std::vector<std::wstring> ids;
  ids.reserve(categories.size());
  for (const auto index : categories) ids.push_back(model.categories[index].id);
  return ids;
}

// Appends to a list it does not own, which must outlive the writer. One counter serves both id
// prefixes, so a number is not used twice within one writer.
class MappingWriter {
public:
  explicit MappingWriter(std::vector<qbase::StoreRecord>& records) : m_records(records) {}

  void Map(const std::wstring& object, const std::wstring& mappedName, const std::wstring& code, short objectKind) {
    auto& record = Next(schema::kMappingClass.data(), L"M");
    record.attributes = {{schema::kAttrMappedObject, object},
                         {schema::kAttrMappedName, mappedName},
                         {schema::kAttrStandardCode, code},
                         {schema::kAttrObjectKind, objectKind},
                         {schema::kAttrEntryKind, schema::kObjectEntry}};
  }

  // Names the same object and object kind as the property's own mapping, so the entry kind is what
  // tells the two apart. The number is stored as a short and has to fit one.
  void MapValue(const std::wstring& property, const std::wstring& code, int number) {
    auto& record = Next(schema::kMappingClass.data(), L"M");
    record.attributes = {{schema::kAttrMappedObject, property},
                         {schema::kAttrStandardCode, code},
                         {schema::kAttrObjectKind, schema::kPropertyMapping},
                         {schema::kAttrEntryKind, schema::kValueEntry},
                         {schema::kAttrValueNumber, static_cast<short>(number)}};
  }

  void Unit(const UnitData& unit) {
    auto& record = Next(schema::kUnitClass.data(), L"U");
    record.attributes = {{schema::kAttrStandardCode, unit.text}, {schema::kAttrValueNumber, unit.number}};
  }

private:
  // The reference points at the list's last element and the next append may invalidate it, so
  // callers fill the record at once.
  qbase::StoreRecord& Next(const char* recordClass, const wchar_t* idPrefix) {
    auto& record = m_records.emplace_back();
    record.recordClass = recordClass;
    record.objectId = idPrefix + std::to_wstring(++m_count);
    return record;
  }

  std::vector<qbase::StoreRecord>& m_records;
  std::size_t m_count = 0;
};

void AddCategoryStore(const CatalogModel& model, qbase::StoreContent& content) {
  for (const auto& discipline : model.disciplines) {
    content[schema::kCategoryRecords].push_back({schema::kDisciplineClass.data(),
                                                 discipline.id,
                                                 {{schema::kAttrCode, discipline.code},
                                                  {schema::kAttrName, discipline.name},
                                                  {schema::kAttrDescription, discipline.desc},
                                                  {schema::kAttrOrder, discipline.order},
                                                  {schema::kAttrChildren, IdsOf(model, discipline.categories)}}});
  }
  for (const auto& category : model.categories) {
    qbase::StoreRecord record{
        schema::kCategoryClass.data(),
        category.id,
        {{schema::kAttrCode, category.code},
         {schema::kAttrName, category.name},
         {schema::kAttrDescription, category.desc},
         {schema::kAttrTechnicalCurve, static_cast<short>(category.technicalCurve ? 1 : 0)},
         {schema::kAttrComputeSpecification, static_cast<short>(category.computeSpecification ? 1 : 0)}}};
    // A leaf gets no children attribute at all, whereas the property entries are written even when
    // empty.
    if (!category.children.empty())
      record.attributes.emplace_back(schema::kAttrChildren, IdsOf(model, category.children));
    record.attributes.emplace_back(schema::kAttrPropertyEntries, PropertyEntries(model, category));
    content[schema::kCategoryRecords].push_back(std::move(record));
  }
}

void AddPropertyStore(const CatalogModel& model, qbase::StoreContent& content) {
  for (const auto& property : model.properties) {
    qbase::StoreRecord record{schema::kPropertyClass.data(),
                              property.id,
                              {{schema::kAttrName, property.name},
                               {schema::kAttrGroupName, property.groupName},
                               {schema::kAttrDescription, property.desc},
                               {schema::kAttrParameterType, property.parameterType},
                               {schema::kAttrStorageType, property.storageType},
                               {schema::kAttrUnitType, property.unitType}}};
    if (!property.values.empty()) record.attributes.emplace_back(schema::kAttrValueEntries, ValueEntries(property));
    content[schema::kPropertyRecords].push_back(std::move(record));
  }
}

void AddMappingStore(const CatalogModel& model, qbase::StoreContent& content) {
  // Record ids follow the order of the loops below: with two disciplines, three categories and one
  // property with two value codes, the property is M6, its codes are M7 and M8, and the first unit
  // is U9.
  MappingWriter writer(content[pevo::schema::kMappingRecords]);
  for (const auto& discipline : model.disciplines)
    writer.Map(discipline.id, L"MEP:" + discipline.code, discipline.standardCode, schema::kCategoryMapping);
  for (const auto& category : model.categories)
    writer.Map(category.id, category.mappedName, category.standardCode, schema::kCategoryMapping);
  for (const auto& property : model.properties) {
    writer.Map(property.id, property.mappedId, property.standardCode, schema::kPropertyMapping);
    for (const auto& [code, number] : property.valueCodes) writer.MapValue(property.id, code, number);
  }
  for (const auto& unit : model.units) writer.Unit(unit);
}

}  // namespace

qbase::StoreContent ToStoreContent(const CatalogModel& model) {
  qbase::StoreContent content = pevo::schema::EmptyCatalogContent();
  AddCategoryStore(model, content);
  AddPropertyStore(model, content);
  AddMappingStore(model, content);
  return content;
}

}  // namespace pevo::bench
