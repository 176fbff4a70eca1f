// The store reader's shared members: its instance, opening a connection and
// converting store text.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"

namespace pevo {

MepCategoryQbaseUtil& MepCategoryQbaseUtil::getInstance() {
  static MepCategoryQbaseUtil instance;
  return instance;
}

bool MepCategoryQbaseUtil::openQbaseDatabase(std::wstring dataFilePath, std::wstring ddqFilePath, CQbase* db) const {
  if (dataFilePath.empty() || ddqFilePath.empty())
    return ReadFailed(PevoStatusKind::NoCatalog, "no catalogue file named");
  if (db == nullptr) return ReadFailed(PevoStatusKind::BadArgument, "no store connection to open");
  if (!db->openDatabase(ddqFilePath, dataFilePath, false)) return StoreFailed(*db);
  if (!db->lockForRead()) {
    StoreFailed(*db);
    db->closeDatabase();
    return false;
  }
  return true;
}

std::wstring MepCategoryQbaseUtil::wszToWString(const CWsz& w) const {
  const wchar_t* text = w;
  return text != nullptr ? std::wstring(text) : std::wstring();
}

bool MepCategoryQbaseUtil::readText(CQbase* qb, short attribute, std::wstring& text) const {
  CWsz w;
  if (!qb->getWsz(attribute, w, -1)) return false;
  // Assigning in place keeps the capacity of a text that the caller reuses.
  text.assign(static_cast<const wchar_t*>(w));
  return true;
}

}  // namespace pevo
