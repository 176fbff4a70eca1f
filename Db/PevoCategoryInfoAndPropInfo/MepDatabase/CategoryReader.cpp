// The category record reader: one "CAT" record with its mapping record, its
// sub-categories (depth first, over the same connections) and its
// properties as the category lists them.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryRead.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/PackedEntries.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderWarnings.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/RecordFactory.h"
#include "schema/CatalogSchema.h"
#include "schema/EntryLayouts.h"

namespace pevo {
namespace {

constexpr const char* kFunction = "MepCategoryQbaseUtil::read_category_att";

// Keeps a category on the read path while its sub-tree is read.
class ReadPathStep {
public:
  ReadPathStep(std::vector<std::wstring>& path, const std::wstring& id) : m_path(path) { m_path.push_back(id); }
  ~ReadPathStep() { m_path.pop_back(); }
  ReadPathStep(const ReadPathStep&) = delete;
  ReadPathStep& operator=(const ReadPathStep&) = delete;

private:
  std::vector<std::wstring>& m_path;
};

}  // namespace

bool MepCategoryQbaseUtil::read_category_att(CQbase* qb, CQbase* qb_Property, CQbase* qb_map,
                                             dral::OwnerPtr<IPevoCategoryInfo>& retCate) const {
  CategoryRead read;
  return read_category_att(qb, qb_Property, qb_map, retCate, read);
}

bool MepCategoryQbaseUtil::read_category_att(CQbase* qb, CQbase* qb_Property, CQbase* qb_map,
                                             dral::OwnerPtr<IPevoCategoryInfo>& retCate, CategoryRead& read) const {
  if (qb == nullptr) {
    ShowReaderWarning(kFunction, L"qb为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::BadArgument, "no category connection");
  }
  if (qb_Property == nullptr) {
    ShowReaderWarning(kFunction, L"qb_Property为空", kCategoryReaderChecks);
    return ReadFailed(PevoStatusKind::BadArgument, "no property connection");
  }
  if (qb_map == nullptr) {
    ShowReaderWarning(kFunction, L"qb_map为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::BadArgument, "no mapping connection");
  }
  if (!retCate) {
    ShowReaderWarning(kFunction, L"retCate为空", kArgumentChecks);
    return ReadFailed(PevoStatusKind::NoRecord, "no category record to fill");
  }
  IPevoCategoryInfo& category = *retCate;

  std::wstring id;
  qb->getObjId(id);
  category.SetId(id);

  // Mapped name and standard code from the first mapping record of the id.
  std::wstring text;
  qb_map->resetFilters();
  qb_map->setFilter(schema::kAttrMappedObject, "=", id);
  if (qb_map->fetchFirstMember(schema::kMappingClass.data())) {
    if (readText(qb_map, schema::kAttrMappedName, text)) category.SetMappedId(text);
    if (readText(qb_map, schema::kAttrStandardCode, text)) category.SetStandardCode(text);
  } else if (!NothingFound(*qb_map)) {
    return false;
  }

  if (readText(qb, schema::kAttrCode, text)) category.SetCode(text);
  // The name is 1503 where the record has it, else the description 1500.
  if (readText(qb, schema::kAttrDescription, text)) {
    category.SetName(text);
    category.SetDesc(text);
  }
  if (readText(qb, schema::kAttrName, text)) category.SetName(text);
  short flag = 0;
  category.SetTechnicalCurve(qb->getShort(schema::kAttrTechnicalCurve, flag) ? flag == 1 : true);
  category.SetComputeSpecification(qb->getShort(schema::kAttrComputeSpecification, flag) ? flag == 1 : false);

  CWszArray subIds;
  if (qb->getWszArray(schema::kAttrChildren, subIds, 100, -1)) {
    const ReadPathStep step(read.path, id);
    for (int i = 0; i < subIds.length(); ++i) {
      if (!readSubCategory(qb, qb_Property, qb_map, category, subIds.wszAt(i), i, read)) return false;
    }
    // The sub-categories moved qb; the properties are read from this record.
    if (!qb->fetchEqualRec(schema::kCategoryClass.data(), id)) return StoreFailed(*qb);
  }

  if (!readCategoryProperties(qb, qb_Property, qb_map, category, read)) return false;
  return qb->fetchEqualRec(schema::kCategoryClass.data(), id) || StoreFailed(*qb);
}

bool MepCategoryQbaseUtil::readSubCategory(CQbase* qb, CQbase* qb_Property, CQbase* qb_map, IPevoCategoryInfo& parent,
                                           const wchar_t* subId, int index, CategoryRead& read) const {
  dral::OwnerPtr<IPevoCategoryInfo> newCategory = NewCategoryRecord();
  if (!newCategory) {
    ShowReaderWarning(kFunction, L"newCategory is nullptr", kCategoryReaderChecks);
    return ReadFailed(PevoStatusKind::NoRecord, "the factory gave no sub-category record");
  }
  newCategory->SetOrder(index);
  const std::wstring id = subId != nullptr ? subId : L"";
  if (!qb->fetchEqualRec(schema::kCategoryClass.data(), id)) return NothingFound(*qb);
  // A sub-category that leads back onto the read path, or below the deepest
  // level, is left out as if its record were missing; its index still
  // counts for its siblings' orders.
  if (std::find(read.path.begin(), read.path.end(), id) != read.path.end()) {
    ShowReaderWarning(kFunction, L"subCategory is the category itself or one of its ancestors", kSubCategoryGuards);
    return true;
  }
  // The category a lookup starts from is level 1; deeper sub-categories are
  // left out, so no catalogue can exhaust the stack.
  if (read.path.size() >= schema::kMaxCategoryDepth) {
    ShowReaderWarning(kFunction, L"subCategory is deeper than 128 levels", kSubCategoryGuards);
    return true;
  }
  if (read_category_att(qb, qb_Property, qb_map, newCategory, read)) {
    parent.AddCategoryInfo(std::move(newCategory));
    return true;
  }
  // A sub-tree that the factory could not fill is left out; one that a file
  // stood in the way of fails the whole read, which would be incomplete.
  return OnlyTheRecordWasMissing();
}

bool MepCategoryQbaseUtil::readCategoryProperties(CQbase* qb, CQbase* qb_Property, CQbase* qb_map,
                                                  IPevoCategoryInfo& category, CategoryRead& read) const {
  const PackedEntries entries(qb, schema::kCategoryPropertyEntry, read.entryBytes);
  if (entries.count() == 0) return true;
  if (!entries.hasData()) {
    ShowReaderWarning(kFunction, L"pPropList is nullptr", kCategoryReaderChecks);
    return ReadFailed(PevoStatusKind::Damaged, "a category's list of properties cannot be read");
  }
  PropertyRecordCopier* const copier = PublishedPropertyCopier();
  CategoryPropertyEntry& entry = read.entry;
  for (std::size_t i = 0; i < entries.count(); ++i) {
    DecodeCategoryPropertyEntry(entries.entry(i), entry);
    // A factory that copies records is asked for a copy of the property's
    // record; any other gives a new record for each entry, filled here.
    dral::OwnerPtr<IPevoPropertyInfo> newProperty;
    if (copier == nullptr && !(newProperty = NewPropertyRecord())) {
      ShowReaderWarning(kFunction, L"newProperty为空", kArgumentChecks);
      continue;
    }
    const KnownProperty* known = knownProperty(qb_Property, qb_map, entry.propertyId, copier, read);
    if (known == nullptr) return false;
    if (copier != nullptr) {
      if (!known->prototype) continue;
      if (!(newProperty = copier->CopyNarrowedPropertyInfo(*known->prototype, entry.allowedValues))) {
        ShowReaderWarning(kFunction, L"newProperty为空", kArgumentChecks);
        continue;
      }
    } else if (!known->decoded || !ApplyDecodedProperty(*known->decoded, *newProperty, entry.allowedValues)) {
      continue;
    }
    newProperty->SetOrder(static_cast<int>(i));
    newProperty->SetIsInstanceParam(entry.instance);
    newProperty->SetIsVisibleInPP(entry.visible);
    newProperty->SetIsEditableInPP(entry.editable);
    newProperty->SetIsBasicProperty(entry.basic);
    category.AddPropertyInfo(std::move(newProperty));
  }
  return true;
}

const MepCategoryQbaseUtil::KnownProperty* MepCategoryQbaseUtil::knownProperty(CQbase* qb_Property, CQbase* qb_map,
                                                                               const EntryPropertyId& propertyId,
                                                                               PropertyRecordCopier* copier,
                                                                               CategoryRead& read) const {
  if (const auto known = read.properties.find(propertyId); known != read.properties.end()) return &known->second;
  KnownProperty property;
  if (qb_Property->fetchEqualRec(schema::kPropertyClass.data(), propertyId.data())) {
    property.decoded = decodeProperty(qb_Property, qb_map);
    if (!property.decoded) return nullptr;
  } else if (!NothingFound(*qb_Property)) {
    return nullptr;
  }
  if (copier != nullptr && property.decoded) {
    // Every entry gets a copy of the prototype, so what was decoded goes
    // into it whole.
    property.prototype = copier->MakePropertyInfo(std::move(*property.decoded));
    property.decoded.reset();
  }
  return &read.properties.emplace(propertyId, std::move(property)).first->second;
}

}  // namespace pevo
