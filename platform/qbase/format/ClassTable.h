#pragma once
// The class table of a data file (its Classes section): for each record
// class present, its record count, its member array and its indexes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qbase/Status.h"
#include "platform/qbase/format/FileLayout.h"
#include "platform/qbase/format/Index.h"
#include "platform/qbase/format/StoreModel.h"

namespace qbase::format {

// The largest class table a reader accepts.
inline constexpr std::uint64_t kMaxClassTableSize = 1u << 20;
// A member array entry: the file offset of one record.
inline constexpr std::size_t kMemberEntrySize = 8;

// An index of one attribute's values.
struct ValueIndex {
  short attribute = 0;
  ValueType type = ValueType::Wsz;  // Wsz or Short
  IndexDesc index;
};

struct ClassEntry {
  std::string name;
  const ClassDef* definition = nullptr;  // in the dictionary the table was decoded with
  std::uint32_t recordCount = 0;
  std::uint64_t membersOffset = 0;  // file offset of recordCount member entries
  IndexDesc idIndex;                // by object id, recordCount entries
  std::vector<ValueIndex> valueIndexes;

  // The value index of an attribute, or null.
  const ValueIndex* FindIndex(short attribute) const;
};

struct ClassTable {
  std::vector<ClassEntry> classes;

  // The entry of a class, or null.
  const ClassEntry* Find(std::string_view name) const;
};

// The Classes section. definition is not stored.
std::vector<std::uint8_t> EncodeClassTable(const ClassTable& table);

// Decodes the Classes section of a data file and checks it against the
// head and the dictionary: every class and indexed attribute known, of an
// indexable type, none twice; every member array and index level inside
// its section, with the level counts of its entry count. Damaged, saying
// what is wrong, otherwise.
Status DecodeClassTable(Bytes section, const FileHead& head, const Dictionary& dictionary, ClassTable& table);

}  // namespace qbase::format
