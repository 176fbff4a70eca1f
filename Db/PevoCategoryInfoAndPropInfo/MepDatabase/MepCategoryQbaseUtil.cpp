// The store reader's shared members: its instance, opening a connection and
// converting store text.
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"

#include <utility>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"

namespace pevo {

// Built on the first call; the language makes that initialisation run once even when threads call
// at the same time.
MepCategoryQbaseUtil& MepCategoryQbaseUtil::getInstance() {
  static MepCategoryQbaseUtil instance;
  return instance;
}

// True means that db is open and holds its read lock, both of which are then the caller's to end.
bool MepCategoryQbaseUtil::openQbaseDatabase(std::wstring dataFilePath, std::wstring ddqFilePath, CQbase* db) const {
  if (dataFilePath.empty() || ddqFilePath.empty())
    return ReadFailed(PevoStatusKind::NoCatalog, "no catalogue file named");
  if (db == nullptr) return ReadFailed(PevoStatusKind::BadArgument, "no store connection to open");
  if (!db->openDatabase(ddqFilePath, dataFilePath, false)) return StoreFailed(*db);
  if (!db->lockForRead()) {
    // Called for the failure it records, before closing, while db still has the state of the
    // failed lock.
    StoreFailed(*db);
    db->closeDatabase();
    return false;
  }
  return true;
}

bool MepCategoryQbaseUtil::readText(CQbase* qb, short attribute, std::wstring& text) const {
  return qb->getText(attribute, text);
}

// Assigns text only on success, so an absent attribute leaves the optional as it was.
bool MepCategoryQbaseUtil::readText(CQbase* qb, short attribute, std::optional<std::wstring>& text) const {
  std::wstring read;
  if (!qb->getText(attribute, read)) return false;
  text = std::move(read);
  return true;
}

}  // namespace pevo
