// Category lookups: by object id, and through the first mapping record with
// a given mapped name or standard code.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "schema/CatalogSchema.h"

namespace pevo {
// Looks a category up directly by its object id. Opening the stores, finding the record and
// filling retCate each end the lookup with false when they fail, so the caller may use retCate's
// content only after true; a read that stops midway can leave it partly filled.
bool MepCategoryQbaseUtil::readCategoryInfo(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                            std::wstring propertyFilePath, std::wstring mappingFilePath,
                                            std::wstring id, dral::OwnerPtr<IPevoCategoryInfo>& retCate) const {
  if (!retCate) return ReadFailed(PevoStatusKind::NoRecord, "the factory gave no category record");
  // Stays in scope until the return value has been computed, so the connections in stores serve
  // the whole read, sub-categories and properties included.
  ReaderConnections connections(*this);
  const auto stores = connections.openCategoryStores(categoryFilePath, ddqFilePath, propertyFilePath, mappingFilePath);
  if (!stores) return false;
  // Positions the category connection on the wanted record; read_category_att takes no id and
  // reads whatever record the connection stands on.
  if (!stores->category->fetchEqualRec(schema::kCategoryClass.data(), id))
    return LookupFailed(*stores->category, categoryFilePath, "category with object id", id);
  return connections.Outcome(read_category_att(stores->category, stores->property, stores->mapping, retCate));
}

bool MepCategoryQbaseUtil::readCategoryInfoByMappedName(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                                        std::wstring propertyFilePath, std::wstring mappingFilePath,
                                                        std::wstring mappedName,
                                                        dral::OwnerPtr<IPevoCategoryInfo>& retCate) const {
  return readCategoryInfoByMapping(std::move(categoryFilePath), std::move(ddqFilePath), std::move(propertyFilePath),
                                   std::move(mappingFilePath), schema::kAttrMappedName, std::move(mappedName), retCate);
}

bool MepCategoryQbaseUtil::readCategoryInfoByStandardCode(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                                          std::wstring propertyFilePath, std::wstring mappingFilePath,
                                                          std::wstring code,
                                                          dral::OwnerPtr<IPevoCategoryInfo>& retCate) const {
  return readCategoryInfoByMapping(std::move(categoryFilePath), std::move(ddqFilePath), std::move(propertyFilePath),
                                   std::move(mappingFilePath), schema::kAttrStandardCode, std::move(code), retCate);
}

// Shared body of the two mapping lookups, which differ only in the attribute they filter on. It
// goes from key to mapping record, from there to the mapped object id, and then reads that
// category as readCategoryInfo does.
bool MepCategoryQbaseUtil::readCategoryInfoByMapping(std::wstring categoryFilePath, std::wstring ddqFilePath,
                                                     std::wstring propertyFilePath, std::wstring mappingFilePath,
                                                     short attribute, std::wstring key,
                                                     dral::OwnerPtr<IPevoCategoryInfo>& retCate) const {
  if (!retCate) return ReadFailed(PevoStatusKind::NoRecord, "the factory gave no category record");
  ReaderConnections connections(*this);
  const auto stores = connections.openCategoryStores(categoryFilePath, ddqFilePath, propertyFilePath, mappingFilePath);
  if (!stores) return false;
  // Wording for the failure reports only; any attribute other than the mapped name is described as
  // a standard code.
  const std::string_view keyName =
      attribute == schema::kAttrMappedName ? "mapping record with mapped name" : "mapping record with standard code";
  // Only the first mapping record of the key counts, whatever it maps.
  stores->mapping->setFilter(attribute, "=", key);
  if (!stores->mapping->fetchFirstMember(schema::kMappingClass.data()))
    return LookupFailed(*stores->mapping, mappingFilePath, keyName, key);
  std::wstring id;
  // A mapping record without an object id, or with an empty one, ends the lookup here, before an
  // empty id could be fetched from the category store.
  if (!readText(stores->mapping, schema::kAttrMappedObject, id) || id.empty())
    return KeyNotFound(mappingFilePath, "category mapped by the first " + std::string(keyName), key);
  if (!stores->category->fetchEqualRec(schema::kCategoryClass.data(), id))
    return LookupFailed(*stores->category, categoryFilePath, "category with object id", id);
  // The reader resets the mapping filter and searches again by object id. A category with several
  // mapping records therefore takes its mapped name and code from the first record of its id,
  // which need not be the one that matched the key.
  return connections.Outcome(read_category_att(stores->category, stores->property, stores->mapping, retCate));
}

}  // namespace pevo
