#pragma once
// The state of one read of categories: it lives for one lookup or one
// discipline read, over connections that hold their catalogue locked.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/DecodedProperty.h"
#include "Db/PevoCategoryInfoAndPropInfo/MepDatabase/MepCategoryQbaseUtil.h"

namespace pevo {

struct MepCategoryQbaseUtil::CategoryRead {
  // Object ids of the categories from the one the read started with down to
  // the one being read.
  std::vector<std::wstring> path;
  // Property object id (as categories list it) to the property decoded from
  // the store; nothing when the store has no such record.
  std::map<std::string, std::optional<DecodedProperty>, std::less<>> properties;
};

}  // namespace pevo
