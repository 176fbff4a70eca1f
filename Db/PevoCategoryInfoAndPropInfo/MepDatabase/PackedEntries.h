#pragma once
// Fixed-size entries packed without a header in a byte-array attribute.
// Every access stays within the bytes the store returned: the count is the
// whole entries only (trailing bytes ignored), and the schema reads fields
// at fixed offsets inside an entry.

#include <cstddef>
#include <span>
#include <vector>

#include "platform/qbase/CQbase.h"
#include "schema/EntryLayouts.h"

namespace pevo {

class PackedEntries {
public:
  // Reads the entries of `layout` from the current record of qb into
  // bytes, a buffer the caller keeps for as long as the entries are read
  // (and may reuse for the next record); a failed read gives no entries.
  PackedEntries(CQbase* qb, const schema::EntryLayout& layout, std::vector<unsigned char>& bytes);

  // Number of whole entries.
  std::size_t count() const { return m_count; }
  // Whether the entries' bytes are there (always, once read).
  bool hasData() const { return m_count == 0 || m_bytes.data() != nullptr; }
  // Entry i (i < count()).
  std::span<const unsigned char> entry(std::size_t i) const { return {m_bytes.data() + i * m_entrySize, m_entrySize}; }

private:
  const std::vector<unsigned char>& m_bytes;
  std::size_t m_entrySize;
  std::size_t m_count = 0;
};

}  // namespace pevo
