// The standard code of a category, of a property or of one numbered value of
// a property, from the mapping records ("PMD").
#include <limits>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"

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

  db->setFilter(1508, "=", guid);
  if (isCategory) {
    db->setFilter(1100, "=", short{1});
  } else {
    db->setFilter(1100, "=", short{0});
    if (valueNumber >= 0) {
      db->setFilter(1110, "=", short{1});
      db->setFilter(1111, "=", static_cast<short>(valueNumber));
    } else {
      db->setFilter(1110, "=", short{0});
    }
  }
  if (!db->fetchFirstMember("PMD")) return false;
  std::wstring text;
  if (!readText(db, 1509, text) || text.empty()) return false;
  code = std::move(text);
  return true;
}

}  // namespace pevo
