/*
 * Opens up to three store connections for one reader call and closes them when the object goes out
 * of scope. open fills the slots from the front and raises m_openCount only after a success, so
 * that count bounds both the closing loop and the check in Outcome. Callers get raw pointers,
 * which are valid only while this object lives.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReaderConnections.h"

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/ReadOutcome.h"

namespace pevo {

ReaderConnections::~ReaderConnections() {
  for (std::size_t i = 0; i < m_openCount; ++i) m_connections[i]->closeDatabase();
  // The OwnerPtrs then delete the closed handles.
}

CQbase* ReaderConnections::open(const std::wstring& dataFilePath, const std::wstring& ddqFilePath) {
  if (m_openCount == kMaxConnections) {
    ReadFailed(PevoStatusKind::BadArgument, "a reader asked for more store connections than it may hold");
    return nullptr;
  }
  dral::OwnerPtr<CQbase> db(new CQbase);
  if (!m_util.openQbaseDatabase(dataFilePath, ddqFilePath, db.get())) return nullptr;
  m_connections[m_openCount] = std::move(db);
  return m_connections[m_openCount++].get();
}

bool ReaderConnections::Outcome(bool read) const {
  // The first bad connection in opening order supplies the reason, and it replaces an earlier
  // status even when read is already false.
  for (std::size_t i = 0; i < m_openCount; ++i)
    if (m_connections[i]->fileFailed()) return FileFailed(*m_connections[i]);
  return read;
}

std::optional<CategoryStores> ReaderConnections::openCategoryStores(const std::wstring& categoryFilePath,
                                                                    const std::wstring& ddqFilePath,
                                                                    const std::wstring& propertyFilePath,
                                                                    const std::wstring& mappingFilePath) {
  CQbase* category = open(categoryFilePath, ddqFilePath);
  if (category == nullptr) return std::nullopt;
  CQbase* property = open(propertyFilePath, ddqFilePath);
  if (property == nullptr) return std::nullopt;
  CQbase* mapping = open(mappingFilePath, ddqFilePath);
  if (mapping == nullptr) return std::nullopt;
  return CategoryStores{category, property, mapping};
}

}  // namespace pevo
