// The standard code of a category, of a property or of one numbered value of
// a property, from the mapping records ("PMD").
#include <limits>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "schema/CatalogSchema.h"

namespace pevo {

bool MepCategoryQbaseUtil::readStandardCode(std::wstring dataFilePath, std::wstring ddqFilePath, std::wstring guid,
                                            bool isCategory, int valueNumber, std::wstring& code) const {
  if (guid.empty()) return false;
  // Value numbers are stored as shorts: a larger one can name no value, and
  // its low 16 bits would answer for another.
  if (!isCategory && valueNumber > std::numeric_limits<short>::max()) return false;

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
  if (!db->fetchFirstMember(schema::kMappingClass.data())) return false;
  std::wstring text;
  if (!readText(db, schema::kAttrStandardCode, text) || text.empty()) return false;
  code = std::move(text);
  return connections.Outcome(true);
}

}  // namespace pevo
