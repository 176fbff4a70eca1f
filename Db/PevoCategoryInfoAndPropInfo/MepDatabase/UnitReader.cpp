// The unit table: every "PUM" record, unit text to unit number.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"
#include "schema/CatalogSchema.h"

namespace pevo {

bool MepCategoryQbaseUtil::readUnitInfo(std::wstring dataFilePath, std::wstring ddqFilePath,
                                        std::map<std::wstring, short>& units) const {
  units.clear();
  ReaderConnections connections(*this);
  CQbase* db = connections.open(dataFilePath, ddqFilePath);
  if (db == nullptr) return false;
  bool found = db->fetchFirstMember(schema::kUnitClass.data());
  for (; found; found = db->fetchNextRec()) {
    std::wstring text;
    short number = 0;
    if (!readText(db, schema::kAttrStandardCode, text) || !db->getShort(schema::kAttrValueNumber, number)) continue;
    units.try_emplace(std::move(text), number);  // the first record of a text stays
  }
  return connections.Outcome(NothingFound(*db));
}

}  // namespace pevo
