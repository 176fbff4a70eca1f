/*
 * Loads one attribute into the caller's buffer and counts its entries by integer division: 25
 * bytes at size 8 give 3.
 */
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/PackedEntries.h"

namespace pevo {

PackedEntries::PackedEntries(CQbase* qb, const schema::EntryLayout& layout, std::vector<unsigned char>& bytes)
    : m_bytes(bytes), m_entrySize(layout.size) {
  if (!qb->getBytes(layout.attribute, bytes)) bytes.clear();
  m_count = bytes.size() / m_entrySize;
}

}  // namespace pevo
