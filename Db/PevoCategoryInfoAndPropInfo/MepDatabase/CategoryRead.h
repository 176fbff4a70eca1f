#pragma once
// The state of one read of categories: it lives for one lookup or one
// discipline read, over connections that hold their catalogue locked.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/CategoryPropertyEntry.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"
#include "interface/IPevoPropertyInfo.h"
#include "platform/dral/OwnerPtr.h"

namespace pevo {

// A property as the read met it first. Where the factory copies its records
// (PropertyRecordCopier): the record filled once from what was decoded,
// which every category that lists the property gets a copy of (none when
// the store has no such record or its value list is unreadable). Where it
// does not: the property as decoded from the store (nothing when the store
// has no such record), which each entry's new record is filled from.
struct MepCategoryQbaseUtil::KnownProperty {
  std::optional<DecodedProperty> decoded;
  dral::OwnerPtr<IPevoPropertyInfo> prototype;
};

struct MepCategoryQbaseUtil::CategoryRead {
  // Object ids of the categories from the one the read started with down to
  // the one being read.
  std::vector<std::wstring> path;
  // Property object id (as categories list it) to the property. Hashed: a
  // discipline list looks ids up a million times, and ids share long
  // prefixes, which an ordered map compares again at every level. Keyed by
  // the entry's own fixed-size id, so that a property met first costs no
  // key of its own on the heap.
  std::unordered_map<EntryPropertyId, KnownProperty, EntryPropertyIdHash> properties;
  // The property entries of the category being read and the one being
  // decoded, kept for the read so that their bytes and the entry's list of
  // allowed values are allocated once. (The properties of one category are
  // read after its sub-categories, so no two categories use them at once.)
  std::vector<unsigned char> entryBytes;
  CategoryPropertyEntry entry;
};

}  // namespace pevo
