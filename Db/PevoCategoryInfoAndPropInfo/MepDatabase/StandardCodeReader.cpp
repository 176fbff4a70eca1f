// The standard code of a category, of a property or of one numbered value of
// a property, from the mapping records ("PMD").
#include <limits>
#include <string>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "schema/CatalogSchema.h"

namespace pevo {

bool MepCategoryQbaseUtil::readStandardCode(std::wstring dataFilePath, std::wstring ddqFilePath, std::wstring guid,
                                            bool isCategory, int valueNumber, std::wstring& code) const {
  const std::string_view what = isCategory ? "category mapping record with GUID" : "property mapping record with GUID";
  if (guid.empty()) return KeyNotFound(dataFilePath, what, guid);
  // Value numbers are stored as shorts: a larger one can name no value, and
  // its low 16 bits would answer for another.
  if (!isCategory && valueNumber > std::numeric_limits<short>::max())
    return ReadFailed(PevoStatusKind::BadArgument,
                      "value number " + DecimalText(valueNumber) + " is above 32767, which no stored value carries");

  ReaderConnections connections(*this);
  CQbase* db = connections.open(dataFilePath, ddqFilePath);
  if (db == nullptr) return false;

  db->setFilter(schema::kAttrMappedObject, "=", guid);
  if (isCategory) {
    db->setFilter(schema::kAttrObjectKind, "=", schema::kCategoryMapping);
  } else {
    db->setFilter(schema::kAttrObjectKind, "=", schema::kPropertyMapping);
    if (valueNumber >= 0) {
      db->setFilter(schema::kAttrEntryKind, "=", schema::kValueEntry);
      db->setFilter(schema::kAttrValueNumber, "=", static_cast<short>(valueNumber));
    } else {
      db->setFilter(schema::kAttrEntryKind, "=", schema::kObjectEntry);
    }
  }
  if (!db->fetchFirstMember(schema::kMappingClass.data())) {
    if (valueNumber >= 0 && !isCategory)
      return LookupFailed(*db, dataFilePath, "mapping record for value " + DecimalText(valueNumber) + " of property",
                          guid);
    return LookupFailed(*db, dataFilePath, what, guid);
  }
  std::wstring text;
  if (!readText(db, schema::kAttrStandardCode, text) || text.empty())
    return KeyNotFound(dataFilePath, "standard code in the first " + std::string(what), guid);
  // code changes only on success.
  if (!connections.Outcome(true)) return false;
  code = std::move(text);
  return true;
}

}  // namespace pevo
