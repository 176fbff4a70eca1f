// The property lookup through the first mapping record with a standard code.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "schema/CatalogSchema.h"

namespace pevo {

// Resolves the code in two steps: the mapping record gives an object id, and that id finds the
// "PRT" record to decode. retProperty must already own a record, because it is filled in place.
bool MepCategoryQbaseUtil::readPropertyInfoByStandardCode(std::wstring /*categoryFilePath*/, std::wstring ddqFilePath,
                                                          std::wstring propertyFilePath, std::wstring mappingFilePath,
                                                          std::wstring code,
                                                          dral::OwnerPtr<IPevoPropertyInfo>& retProperty) const {
  if (!retProperty) return ReadFailed(PevoStatusKind::NoRecord, "the factory gave no property record");
  // Declared before the opens, so its destructor closes whatever is open on each return below.
  ReaderConnections connections(*this);
  CQbase* qb_Property = connections.open(propertyFilePath, ddqFilePath);
  if (qb_Property == nullptr) return false;
  CQbase* qb_map = connections.open(mappingFilePath, ddqFilePath);
  if (qb_map == nullptr) return false;
  // Only the first mapping record of the code counts, whatever it maps.
  qb_map->setFilter(schema::kAttrStandardCode, "=", code);
  if (!qb_map->fetchFirstMember(schema::kMappingClass.data()))
    return LookupFailed(*qb_map, mappingFilePath, "mapping record with standard code", code);
  std::wstring id;
  // An absent id and an empty one end alike as NotFound, so an empty key never reaches
  // fetchEqualRec.
  if (!readText(qb_map, schema::kAttrMappedObject, id) || id.empty())
    return KeyNotFound(mappingFilePath, "property mapped by the first mapping record with standard code", code);
  if (!qb_Property->fetchEqualRec(schema::kPropertyClass.data(), id))
    return LookupFailed(*qb_Property, propertyFilePath, "property with object id", id);
  // qb_map still carries the standard-code filter here; decodeProperty resets it before its own
  // walk. Outcome can turn a successful read into a failure.
  return connections.Outcome(read_property_att(qb_Property, qb_map, retProperty));
}

}  // namespace pevo
