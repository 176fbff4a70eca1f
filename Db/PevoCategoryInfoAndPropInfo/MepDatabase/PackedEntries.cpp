#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/PackedEntries.h"

namespace pevo {

PackedEntries::PackedEntries(CQbase* qb, const schema::EntryLayout& layout) : m_entrySize(layout.size) {
  int count = 0;  // the store's element count is not relied on
  if (!qb->getBinaryArray(layout.attribute, m_bytes, count)) m_bytes.reset();
  const int length = m_bytes.dataLen();
  if (length > 0) m_count = static_cast<std::size_t>(length) / m_entrySize;
}

}  // namespace pevo
