#include "bench/queries/StoreContent.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/dral/StringUtil.h"
#include "schema/StoreLayout.h"

namespace pevo::bench {

namespace {

using Bytes = std::vector<std::uint8_t>;

void PutText(Bytes& bytes, const std::string& text, std::size_t width) {
  const auto used = std::min(text.size(), width);
  bytes.insert(bytes.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(used));
  bytes.insert(bytes.end(), width - used, std::uint8_t{0});
}

void PutWord(Bytes& bytes, unsigned value) {
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFFu));
  bytes.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFFu));
}

// CAT 1605: 40-byte property id, 200-byte allowed values, then the words
// instance, visible, editable, non-basic.
Bytes PropertyEntries(const CatalogModel& model, const CategoryData& category) {
  Bytes bytes;
  bytes.reserve(248 * category.properties.size());
  for (const auto& use : category.properties) {
    PutText(bytes, dral::StringUtil::ToUtf8(model.properties[use.property].id), 40);
    PutText(bytes, use.allowed, 200);
    PutWord(bytes, use.instance ? 1u : 0u);
    PutWord(bytes, use.visible ? 1u : 0u);
    PutWord(bytes, use.editable ? 1u : 0u);
    PutWord(bytes, use.basic ? 0u : 1u);
  }
  return bytes;
}

// PRT 1604: 16-bit number, 256-byte text.
Bytes ValueEntries(const PropertyData& property) {
  Bytes bytes;
  bytes.reserve(258 * property.values.size());
  for (const auto& [number, text] : property.values) {
    PutWord(bytes, static_cast<unsigned>(number) & 0xFFFFu);
    PutText(bytes, dral::StringUtil::ToUtf8(text), 256);
  }
  return bytes;
}

std::vector<std::wstring> IdsOf(const CatalogModel& model, const std::vector<std::size_t>& categories) {
  std::vector<std::wstring> ids;
  ids.reserve(categories.size());
  for (const auto index : categories) ids.push_back(model.categories[index].id);
  return ids;
}

class MappingWriter {
public:
  explicit MappingWriter(std::vector<qbase::StoreRecord>& records) : m_records(records) {}

  void Map(const std::wstring& object, const std::wstring& mappedName, const std::wstring& code,
           short isCategory) {
    auto& record = Next("PMD", L"M");
    record.attributes = {{1508, object}, {1507, mappedName}, {1509, code},
                         {1100, isCategory}, {1110, short{0}}};
  }

  void MapValue(const std::wstring& property, const std::wstring& code, int number) {
    auto& record = Next("PMD", L"M");
    record.attributes = {{1508, property}, {1509, code}, {1100, short{0}}, {1110, short{1}},
                         {1111, static_cast<short>(number)}};
  }

  void Unit(const UnitData& unit) {
    auto& record = Next("PUM", L"U");
    record.attributes = {{1509, unit.text}, {1111, unit.number}};
  }

private:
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
    content[pevo::schema::kCategoryRecords].push_back({"DIS", discipline.id,
                                {{1600, discipline.code},
                                 {1503, discipline.name},
                                 {1500, discipline.desc},
                                 {1114, discipline.order},
                                 {1603, IdsOf(model, discipline.categories)}}});
  }
  for (const auto& category : model.categories) {
    qbase::StoreRecord record{"CAT", category.id,
                              {{1600, category.code},
                               {1503, category.name},
                               {1500, category.desc},
                               {1108, static_cast<short>(category.technicalCurve ? 1 : 0)},
                               {1109, static_cast<short>(category.computeSpecification ? 1 : 0)}}};
    if (!category.children.empty()) record.attributes.emplace_back(1603, IdsOf(model, category.children));
    record.attributes.emplace_back(1605, PropertyEntries(model, category));
    content[pevo::schema::kCategoryRecords].push_back(std::move(record));
  }
}

void AddPropertyStore(const CatalogModel& model, qbase::StoreContent& content) {
  for (const auto& property : model.properties) {
    qbase::StoreRecord record{"PRT", property.id,
                              {{1503, property.name},
                               {1505, property.groupName},
                               {1500, property.desc},
                               {1518, property.parameterType},
                               {1101, property.storageType},
                               {1102, property.unitType}}};
    if (!property.values.empty()) record.attributes.emplace_back(1604, ValueEntries(property));
    content[pevo::schema::kPropertyRecords].push_back(std::move(record));
  }
}

void AddMappingStore(const CatalogModel& model, qbase::StoreContent& content) {
  MappingWriter writer(content[pevo::schema::kMappingRecords]);
  for (const auto& discipline : model.disciplines)
    writer.Map(discipline.id, L"MEP:" + discipline.code, discipline.standardCode, 1);
  for (const auto& category : model.categories)
    writer.Map(category.id, category.mappedName, category.standardCode, 1);
  for (const auto& property : model.properties) {
    writer.Map(property.id, property.mappedId, property.standardCode, 0);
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
